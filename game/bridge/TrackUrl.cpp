/*
 * Builds the address of one tracking request by adding key=value pairs to an endpoint.
 * BuildTrackUrl writes four fixed pairs and then the event's, and AppendPair encodes both sides of
 * each. The time comes in as an argument, so equal input gives an equal address.
 */
#include "game/bridge/TrackUrl.h"

#include "engine/core/Time.h"

#include <cstdio>
#include <cstdlib>

namespace qb {
namespace {

bool Unreserved(unsigned char c) {
  // The asterisk and colon are let through so that the text from FormatTrackLocalTime stays as it
  // is.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '*' || c == ':';
}

void AppendPair(std::string& url, char lead, std::string_view key, std::string_view value) {
  url += lead;
  url += PercentEncodeQueryPart(key);
  url += '=';
  url += PercentEncodeQueryPart(value);
}

}  // namespace

std::string PercentEncodeQueryPart(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Plain char can be negative, and shifting such a value would index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // High half first: '+' is 0x2B and becomes "%2B".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string FormatTrackLocalTime(const eng::LocalDateTime& now) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d*%02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  return text;
}

std::string FormatTrackTimezone(int utcOffsetMinutes) {
  // Half-hour zones keep only their whole hours, sign included (-0:30 is "-0").
  const int hours = std::abs(utcOffsetMinutes) / 60;
  // The sign is taken from the minutes because the hours may already be 0. 330 minutes give "+5"
  // and -210 give "-3".
  std::string text(1, utcOffsetMinutes < 0 ? '-' : '+');
  text += std::to_string(hours);
  return text;
}

std::string BuildTrackUrl(const std::string& endpoint, const std::string& userId, int channelId,
                          const eng::LocalDateTime& now, const ParamDic& event) {
  std::string url = endpoint;
  // An endpoint that already has a query gets ours added to it.
  AppendPair(url, endpoint.find('?') == std::string::npos ? '?' : '&', "openid", userId);
  AppendPair(url, '&', "channel", std::to_string(channelId));
  AppendPair(url, '&', "localtime", FormatTrackLocalTime(now));
  AppendPair(url, '&', "timezone", FormatTrackTimezone(now.utcOffsetMinutes));
  for (const auto& [key, value] : event) AppendPair(url, '&', key, value);
  return url;
}

}  // namespace qb
