#!/usr/bin/env python3
"""Synthesises every sound the game plays into assets/Sound as 16-bit mono
WAV at 22050 Hz: weapon shots, reloads, hits, explosions, UI sounds and
looping music for the home screen, levels and bosses.

Python 3 standard library only; a fixed seed makes the output repeatable.

    python3 tools/sounds/make_sounds.py [content root, default assets]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
rng = random.Random(20240303)


def n(seconds):
    return int(seconds * RATE)


def silence(seconds):
    return [0.0] * n(seconds)


def mix(*tracks):
    out = [0.0] * max(len(t) for t in tracks)
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def at(track, offset, total=None):
    """The track shifted right by offset seconds (padded to total seconds)."""
    out = [0.0] * n(offset) + list(track)
    if total is not None:
        out = (out + [0.0] * n(total))[:n(total)]
    return out


def gain(track, g):
    return [v * g for v in track]


def envelope(track, attack=0.002, decay=0.1, curve=1.0):
    """Linear attack, exponential decay with time constant `decay`."""
    out = []
    a = max(1, n(attack))
    for i, v in enumerate(track):
        t = i / RATE
        e = (i / a) if i < a else math.exp(-(t - attack) / decay) ** curve
        out.append(v * e)
    return out


def fade_tail(track, seconds=0.01):
    k = n(seconds)
    out = list(track)
    for i in range(min(k, len(out))):
        out[-1 - i] *= i / k
    return out


def noise(seconds):
    return [rng.uniform(-1, 1) for _ in range(n(seconds))]


def lowpass(track, cutoff):
    """One-pole low pass; cutoff may be a number or a function of time."""
    out, y = [], 0.0
    for i, v in enumerate(track):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        k = 1 - math.exp(-2 * math.pi * c / RATE)
        y += k * (v - y)
        out.append(y)
    return out


def highpass(track, cutoff):
    low = lowpass(track, cutoff)
    return [a - b for a, b in zip(track, low)]


def tone(freq, seconds, shape="sine", vibrato=0.0):
    """freq may be a number or a function of time (for sweeps)."""
    out, phase = [], 0.0
    for i in range(n(seconds)):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + 0.01 * vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * p - 1
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def normalise(track, peak=0.85):
    top = max(1e-9, max(abs(v) for v in track))
    return [v * peak / top for v in track]


def save(folder, name, track, peak=0.85):
    track = fade_tail(normalise(track, peak))
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in track))


# ------------------------------------------------------------- effects --

def gunshot(body_hz, crack, tail, length=0.35, punch=1.0):
    """A bang: a filtered noise burst, a low body thump and a ringing tail."""
    burst = envelope(lowpass(noise(length), lambda t: crack * math.exp(-t * 18) + 400), 0.001, tail)
    thump = envelope(tone(lambda t: body_hz * (1 + 2 * math.exp(-t * 40)), length), 0.001, tail * 0.6)
    click = envelope(highpass(noise(0.02), 3000), 0.0005, 0.004)
    return mix(burst, gain(thump, 0.7 * punch), gain(click, 0.5))


def explosion(length=1.4, depth=60):
    rumble = envelope(lowpass(noise(length), lambda t: 2500 * math.exp(-t * 4) + 150), 0.004, length / 4)
    sweep = envelope(tone(lambda t: depth * (1 + 3 * math.exp(-t * 6)), length), 0.002, length / 3)
    return mix(rumble, gain(sweep, 0.8))


def clicks(times, pitch=2500, length=0.6):
    out = silence(length)
    for t in times:
        c = envelope(mix(highpass(noise(0.03), pitch), gain(tone(pitch * 1.6, 0.03), 0.4)), 0.0005, 0.006)
        out = mix(out, at(c, t))
    return out


def blip(freq, length=0.06, shape="sine"):
    return envelope(tone(freq, length, shape), 0.002, length / 3)


def notes(seq, step, shape="square", decay=0.12, length=None):
    """seq: list of frequencies (0 is a rest), one per step seconds."""
    total = length or step * len(seq) + decay * 4
    out = silence(total)
    for i, f in enumerate(seq):
        if f:
            out = mix(out, at(envelope(tone(f, step + decay * 3, shape), 0.003, decay), i * step))
    return out


def grunt(pitch, length=0.35):
    voice = tone(lambda t: pitch * (1 - 0.35 * t / length), length, "saw", vibrato=2)
    voice = lowpass(voice, 900)
    breath = lowpass(noise(length), 1500)
    return envelope(mix(voice, gain(breath, 0.25)), 0.01, length / 3)


def engine_roar(base, length, wobble, breathy=0.3):
    hum = tone(lambda t: base * (1 + 0.08 * math.sin(2 * math.pi * wobble * t) + 0.5 * t / length), length, "saw")
    hum = lowpass(hum, 700)
    air = lowpass(noise(length), 1200)
    out = mix(hum, gain(air, breathy))
    k = n(0.15)
    return [v * min(1, i / k) * min(1, (len(out) - i) / (k * 3)) for i, v in enumerate(out)]


def effects():
    s = {}
    # Shots per weapon: (body Hz, crack cut-off, tail seconds, length, punch).
    shots = {"Fire_Glock": (140, 6000, 0.05, 0.25, 0.8), "Fire_Deagle": (95, 5000, 0.09, 0.4, 1.2),
             "Fire_MP5": (160, 7000, 0.04, 0.2, 0.7), "Fire_UMP45": (130, 6000, 0.05, 0.22, 0.8),
             "Fire_AK47": (105, 5000, 0.07, 0.3, 1.0), "Fire_M4A1": (120, 6500, 0.06, 0.28, 0.9),
             "Fire_SCAR": (100, 5500, 0.07, 0.3, 1.1), "Fire_M249": (110, 5000, 0.06, 0.25, 1.0),
             "Fire_M870": (70, 3500, 0.14, 0.55, 1.4), "Fire_AWM": (65, 4500, 0.2, 0.8, 1.3),
             "Fire_Barrett": (55, 4000, 0.26, 1.0, 1.6)}
    for name, (body, crack, tail, length, punch) in shots.items():
        s[name] = gunshot(body, crack, tail, length, punch)
    whoosh = envelope(lowpass(noise(0.9), lambda t: 600 + 2500 * t), 0.05, 0.4)
    s["RPG"] = mix(gain(gunshot(60, 3000, 0.12, 0.5, 1.2), 0.8), at(whoosh, 0.05))
    s["rpg_launch"] = mix(envelope(lowpass(noise(1.0), lambda t: 3000 - 2000 * t), 0.02, 0.5),
                          gain(envelope(tone(lambda t: 300 - 150 * t, 1.0, "saw"), 0.02, 0.4), 0.2))
    s["Glock-road"] = clicks([0.0, 0.28, 0.55], 2200, 0.8)
    s["Recoil1"] = mix(envelope(tone(4200, 0.15), 0.001, 0.03), at(envelope(tone(3700, 0.1), 0.001, 0.02), 0.07))
    s["Boom"] = explosion(1.4, 55)
    s["Grenade"] = explosion(1.0, 75)
    s["Hit"] = envelope(mix(lowpass(noise(0.2), 1500), gain(tone(lambda t: 120 - 200 * t, 0.2), 1.2)), 0.001, 0.05)
    s["HeadShot"] = mix(s["Hit"], at(envelope(tone(1800, 0.3, "triangle"), 0.002, 0.08), 0.02))
    s["Hurt"] = grunt(170)
    s["Hurt2"] = grunt(230, 0.3)
    s["Injured"] = mix(envelope(lowpass(noise(0.25), 600), 0.002, 0.06), at(grunt(140, 0.4), 0.03))
    bark = lambda: envelope(lowpass(tone(lambda t: 520 - 600 * t, 0.16, "saw"), 1800), 0.005, 0.05)
    s["Dog"] = mix(bark(), at(bark(), 0.22))
    s["Dogdeath"] = envelope(lowpass(tone(lambda t: 900 - 500 * t, 0.9, "saw", vibrato=6), 1600), 0.02, 0.35)
    tinkles = silence(0.9)
    for _ in range(12):
        tinkles = mix(tinkles, at(blip(rng.uniform(2500, 5000), 0.12, "triangle"), rng.uniform(0, 0.6)))
    s["Shattered"] = mix(envelope(highpass(noise(0.5), 2500), 0.001, 0.08), gain(tinkles, 0.5))
    chord = lambda f: mix(tone(f, 0.5, "triangle"), gain(tone(f * 2, 0.5), 0.4), gain(tone(f * 3, 0.5), 0.2))
    s["Organ"] = envelope(mix(chord(262), at(chord(330), 0.08), at(chord(392), 0.16)), 0.01, 0.25)
    s["Car_roar"] = engine_roar(55, 2.2, 9, 0.25)
    s["Aircraft_roar"] = mix(engine_roar(80, 2.4, 14, 0.6),
                             [0.3 * math.sin(2 * math.pi * 18 * i / RATE) * v for i, v in enumerate(lowpass(noise(2.4), 400))])
    s["Balloon"] = envelope(mix(highpass(noise(0.12), 800), gain(tone(180, 0.12), 0.5)), 0.0005, 0.02)
    step = lambda: envelope(mix(lowpass(noise(0.12), 500), gain(tone(70, 0.12), 0.6)), 0.002, 0.03)
    s["Walk"] = mix(step(), at(gain(step(), 0.8), 0.32))
    s["Button"] = mix(blip(1320, 0.05), at(blip(1760, 0.05), 0.025))
    s["GainGold"] = mix(blip(1976, 0.12, "triangle"), at(blip(2637, 0.25, "triangle"), 0.07))
    s["SpendGold"] = mix(blip(1568, 0.1, "triangle"), at(blip(1175, 0.2, "triangle"), 0.06))
    s["SpendGem"] = mix(*[at(blip(f, 0.15, "sine"), i * 0.04) for i, f in enumerate((2093, 2637, 3136, 4186))])
    s["Win"] = notes([523, 659, 784, 1047, 0, 784, 1047], 0.11, "square", 0.15)
    s["Lose"] = notes([392, 370, 349, 262], 0.22, "triangle", 0.25)
    return s


# --------------------------------------------------------------- music --

def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def drum_kit(pattern, step, total):
    """pattern: string per step, K kick, S snare, H hat, '.' rest."""
    out = [0.0] * n(total)
    kick = envelope(tone(lambda t: 55 + 90 * math.exp(-t * 30), 0.25), 0.001, 0.08)
    snare = envelope(mix(highpass(noise(0.2), 1200), gain(tone(190, 0.2), 0.4)), 0.001, 0.05)
    hat = envelope(highpass(noise(0.05), 6000), 0.0005, 0.012)
    for i in range(int(total / step)):
        hit = {"K": kick, "S": snare, "H": hat}.get(pattern[i % len(pattern)])
        if hit:
            start = n(i * step)
            for j, v in enumerate(hit):
                if start + j < len(out):
                    out[start + j] += v
    return out


def song(chords, bpm, lead_shape, lead_pattern, drums, bars_per_chord=1, minor=False):
    """A loop: bass on the chord roots, an arpeggiated lead, and drums.
    Every voice wraps around the loop end so it repeats without a click."""
    beat = 60.0 / bpm
    step = beat / 2
    total = beat * 4 * bars_per_chord * len(chords)
    size = n(total)
    out = [0.0] * size

    def place(track, t, g):
        start = n(t)
        for j, v in enumerate(track):
            out[(start + j) % size] += v * g

    steps_per_chord = 8 * bars_per_chord
    for c, root in enumerate(chords):
        third = 3 if minor else 4
        tones = [root, root + third, root + 7, root + 12]
        for k in range(steps_per_chord):
            t = (c * steps_per_chord + k) * step
            if k % 2 == 0:
                place(envelope(tone(midi(root - 24), step * 2, "triangle"), 0.003, step * 1.2), t, 0.55)
            idx = lead_pattern[k % len(lead_pattern)]
            if idx is not None:
                place(envelope(tone(midi(tones[idx] + 12), step * 1.5, lead_shape), 0.003, step * 0.6), t, 0.22)
    d = drum_kit(drums, step, total)
    for i, v in enumerate(d):
        out[i] += v * 0.5
    return out


def music():
    m = {}
    home = [([60, 67, 69, 65], 112, "square", [0, 1, 2, 1, 3, 2, 1, 2], "K.H.S.H.K.H.S.HH"),
            ([57, 65, 60, 67], 100, "triangle", [0, None, 2, 1, 0, None, 3, 2], "K...S...K.K.S..."),
            ([62, 69, 71, 67], 120, "square", [2, 1, 0, 1, 2, 3, 2, 1], "K.H.SHH.K.H.S.H."),
            ([55, 60, 62, 57], 96, "triangle", [0, 2, 1, 3, None, 2, 1, 0], "K.....S.K.K...S.")]
    for i, (chords, bpm, shape, pattern, drums) in enumerate(home, 1):
        m[f"Main_Bgm_{i}"] = song(chords, bpm, shape, pattern, drums)
    boss = [([57, 53, 55, 52], 140), ([52, 48, 50, 47], 150), ([59, 55, 57, 54], 145),
            ([50, 46, 48, 45], 155), ([55, 51, 53, 50], 138)]
    for i, (chords, bpm) in enumerate(boss, 1):
        m[f"Boss_bgm{i}"] = song(chords, bpm, "saw", [0, 0, 2, 0, 3, 0, 2, 1], "KHKHSHKHKHKHSHSH", minor=True)
    m["Level_Bgm"] = song([57, 60, 55, 62], 128, "square", [0, 2, None, 1, 3, None, 2, 0], "K.HHS.H.K.HHS.HK", minor=True)
    return m


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    folder = os.path.join(root, "Sound")
    os.makedirs(folder, exist_ok=True)
    sounds = effects()
    for name, track in sorted(sounds.items()):
        save(folder, name, track)
    tunes = music()
    for name, track in sorted(tunes.items()):
        save(folder, name, track, peak=0.6)
    print(f"Sound: {len(sounds)} effects, {len(tunes)} music loops")


if __name__ == "__main__":
    main()
