#include "vcl/Edit.h"

#include "vcl/Form.h"
#include "vcl/Translate.h"
#include "vcl/WidgetSet.h"

namespace vcl {

TEdit::TEdit(TForm* owner) : TControl(owner) {
    setHandle(ws::createEdit(*owner->handle(), [this](std::string&& text) { edited(text); }));
    parentFontChanged();
}

void TEdit::setText(std::string_view text) {
    std::string utf8 = normalizedUtf8(text);
    if (utf8 == text_)
        return;
    text_.swap(utf8); // as in edited()
    static_cast<ws::EditHandle*>(handle())->setText(text_);
    changed("Text");
    describe();
    change();
}

void TEdit::edited(std::string& text) {
    if (text == text_)
        return;
    // Swapped in: neither a copy of a long text on every key, nor an assignment, which copies a
    // short text into the old buffer and so keeps megabytes of it for as long as the field lives.
    text_.swap(text);
    changed("Text");
    describe();
    change();
}

// Pushed to the native field as worked out, not stored: the stored description stays what the
// layout gave, and this follows the text.
void TEdit::describe() {
    if (!onDescribe)
        return;
    handle()->setAccessibleDescription(sentences(onDescribe(*this), accessibleDescription()));
}

void TEdit::change() {
    if (onChange)
        onChange(this);
}

void TEdit::load(const ControlProps& props) {
    TControl::load(props);
    // Loading sets the text before any handler is bound, so it fires nothing.
    setText(props.text);
}

void TEdit::parentFontChanged() {
    handle()->setFont(form()->font());
}

// Each maximal ill-formed subsequence becomes one U+FFFD, the replacement Unicode recommends and
// the native text fields follow.
std::string normalizedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            out += char(lead);
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range allowed for the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // nothing past U+10FFFF
        }
        int valid = 1;
        while (length > 0 && valid < length && i + std::size_t(valid) < text.size()) {
            const unsigned char next = byte(i + std::size_t(valid));
            const bool inRange =
                valid == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
            if (!inRange)
                break;
            ++valid;
        }
        if (length > 0 && valid == length)
            out.append(text.substr(i, std::size_t(length)));
        else
            out += "\xEF\xBF\xBD";
        i += std::size_t(valid);
    }
    return out;
}

} // namespace vcl
