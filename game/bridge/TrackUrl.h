#pragma once

#include "game/bridge/BridgeTypes.h"

#include <string>
#include <string_view>

namespace eng {
struct LocalDateTime;
}

namespace qb {

// The query of one tracking request. Every key and value is percent-encoded
// byte by byte outside A-Z a-z 0-9 - . _ ~ * : so a "+8" offset survives the
// trip and an id from the host cannot add keys of its own.
std::string PercentEncodeQueryPart(std::string_view text);

// "yyyy-MM-dd*HH:mm:ss", the asterisk literal.
std::string FormatTrackLocalTime(const eng::LocalDateTime& now);
// Whole hours with a sign and no leading zero: "+8", "-5", "+0".
std::string FormatTrackTimezone(int utcOffsetMinutes);

// endpoint?openid=..&channel=..&localtime=..&timezone=.. then the event's own
// keys in the order they were added.
std::string BuildTrackUrl(const std::string& endpoint, const std::string& userId, int channelId,
                          const eng::LocalDateTime& now, const ParamDic& event);

}  // namespace qb
