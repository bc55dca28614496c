// A copy to the clipboard while another program holds it open: asked again for a moment, and where
// it stays held, the clipboard left as it was.
#include "vcl/WidgetSet.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

using namespace vcl;

namespace {

std::wstring clipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"<not open>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Another holder of the clipboard, on a thread of its own, as another program would be: it opens
// the clipboard, tells that it has, holds it for `hold`, and closes it.
class Holder {
public:
    explicit Holder(std::chrono::milliseconds hold) {
        std::promise<bool> opened;
        std::future<bool> open = opened.get_future();
        thread_ = std::thread([hold, &opened] {
            const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                                nullptr, GetModuleHandleW(nullptr), nullptr);
            const bool ok = OpenClipboard(window) != FALSE;
            opened.set_value(ok);
            if (ok) {
                std::this_thread::sleep_for(hold);
                CloseClipboard();
            }
            DestroyWindow(window);
        });
        holding_ = open.get();
    }
    ~Holder() { thread_.join(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool holding() const { return holding_; }

private:
    std::thread thread_;
    bool holding_ = false;
};

} // namespace

TEST_CASE("a copy while another holds the clipboard") {
    ws::setClipboardText("0x000000AA");
    REQUIRE(clipboardText() == L"0x000000AA");

    SUBCASE("held for a moment: the copy waits for it and is made") {
        const Holder holder(std::chrono::milliseconds(40));
        REQUIRE(holder.holding());
        ws::setClipboardText("0xFF8000AA");
        CHECK(clipboardText() == L"0xFF8000AA");
    }
    SUBCASE("held for long: the copy gives up soon, and the clipboard keeps what it had") {
        std::chrono::steady_clock::duration waited{};
        {
            const Holder holder(std::chrono::milliseconds(600));
            REQUIRE(holder.holding());
            const auto start = std::chrono::steady_clock::now();
            ws::setClipboardText("0xFF8000AA");
            waited = std::chrono::steady_clock::now() - start;
        }
        CHECK(waited >= std::chrono::milliseconds(90));
        CHECK(waited < std::chrono::milliseconds(400));
        CHECK(clipboardText() == L"0x000000AA");
    }
}
