#pragma once
// What the system services tell the user in passing while the work goes on
// (a text file read partly as GBK, settings that cannot be kept): each is
// said once per run for its subject, however often it comes up again. The
// host program shows them on its command line; until it says where, they go
// to stderr.

#include <functional>
#include <string_view>

namespace cadhost {

// Says message, unless something was said about subject in this run already.
void noticeOnce(std::string_view subject, std::wstring_view message);

// Where notices go from now on; an empty function sends them to stderr again.
void setNoticeSink(std::function<void(std::wstring_view)> sink);

}  // namespace cadhost
