"""What the game's component registrations accept, read from the sources.

The generator writes templates with the game's component and field names;
a component or field the code has not registered yet is left out (and
listed), so the content check keeps passing while the code grows.
"""

import os
import re

REGISTER = re.compile(r'Register(Vehicle)?<([\w:]+)>\("(\w+)"\)')
FIELD = re.compile(r'(?:Field(?:<[^"]*?>)?\(|AddCustomField<[\w:]+>\(\s*\w+\s*,)\s*"(\w+)"')
BASE = re.compile(r"\.Base<([\w:]+)>\(\)")


class Registry:
    def __init__(self, root):
        self.types = {}  # template name -> set of field names
        self.missing = set()
        by_class = {}
        bases = {}
        for folder in ("engine", "game"):
            for dirpath, _, files in os.walk(os.path.join(root, folder)):
                for name in files:
                    if not name.endswith(".cpp"):
                        continue
                    with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                        text = f.read()
                    for m in REGISTER.finditer(text):
                        cls, tname = m.group(2).split("::")[-1], m.group(3)
                        if m.group(1):
                            bases[tname] = "LeavingTransport"
                        # The registration's fields run up to the next registration
                        # (a builder kept in a variable adds them in later statements).
                        nxt = text.find("Register<", m.end())
                        chunk = text[m.end(): nxt if nxt >= 0 else len(text)]
                        fields = set(FIELD.findall(chunk))
                        self.types.setdefault(tname, set()).update(fields)
                        by_class[cls] = tname
                        if "RailWalker::RegisterFields" in chunk.split(";")[1] if chunk.count(";") > 1 else False:
                            fields.update(self.rail_walker(root))
                            self.types[tname].update(fields)
                        bm = BASE.search(chunk)
                        if bm:
                            bases[tname] = bm.group(1).split("::")[-1]
        for tname, base_cls in bases.items():
            seen = set()
            while base_cls in by_class and base_cls not in seen:
                seen.add(base_cls)
                base = by_class[base_cls]
                self.types[tname].update(self.types.get(base, set()))
                base_cls = bases.get(base)
        # Keys every component entry may carry.
        self.common = {"type", "component", "enabled", "add"}

    @staticmethod
    def rail_walker(root):
        with open(os.path.join(root, "game", "player", "RailWalker.h"), encoding="utf-8") as f:
            text = f.read()
        start = text.find("void RailWalker::RegisterFields")
        return set(FIELD.findall(text[start:])) if start >= 0 else set()

    def filter_component(self, comp):
        tname = comp["component"] if "component" in comp else comp.get("type")
        if tname not in self.types:
            self.missing.add(str(tname))
            return None
        allowed = self.types[tname] | {"component", "enabled", "add"}
        if "component" not in comp:
            allowed = allowed | {"type"}
        out = {}
        for k, v in comp.items():
            if k in allowed:
                out[k] = v
            else:
                self.missing.add(tname + "." + k)
        return out

    def filter_tree(self, node):
        if isinstance(node, list):
            return [self.filter_tree(n) for n in node]
        if not isinstance(node, dict):
            return node
        out = {}
        for k, v in node.items():
            if k == "components":
                out[k] = [c for c in (self.filter_component(c) for c in v) if c is not None]
            elif k in ("children", "objects"):
                out[k] = [self.filter_tree(c) for c in v]
            elif k == "overrides":
                out[k] = {p: self.filter_tree(o) for p, o in v.items()}
            else:
                out[k] = v
        return out
