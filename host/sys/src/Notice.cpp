/*
 * Reports a message once for each distinct subject string, whichever thread asks. The text goes to
 * the sink that setNoticeSink installed, or else to standard error as UTF-8.
 */
#include "Notice.h"

#include "TextEncoding.h"

#include <iostream>
#include <mutex>
#include <set>
#include <string>

namespace cadhost {

namespace {

struct Notices {
    std::mutex lock;
    std::set<std::string, std::less<>> said;
    std::function<void(std::wstring_view)> sink;
};

Notices& notices() {
    static Notices n;
    return n;
}

}  // namespace

void noticeOnce(std::string_view subject, std::wstring_view message) {
    Notices& n = notices();
    std::function<void(std::wstring_view)> sink;
    {
        std::lock_guard<std::mutex> guard(n.lock);
        if (!n.said.emplace(subject).second) return;
        sink = n.sink;
    }
    // The sink is copied under the lock and called after it is released, so a sink that itself
    // calls noticeOnce or setNoticeSink does not deadlock.
    if (sink) sink(message);
    else std::cerr << wideToUtf8(message) << std::endl;
}

void setNoticeSink(std::function<void(std::wstring_view)> sink) {
    Notices& n = notices();
    std::lock_guard<std::mutex> guard(n.lock);
    n.sink = std::move(sink);
}

}  // namespace cadhost
