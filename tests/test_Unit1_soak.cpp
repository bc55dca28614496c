// Thousands of random edits on the live window: whatever is typed or pasted, the preview shows
// the last valid code typed or picked, and nothing crashes or leaks.
#include "FormFixture.h"
#include "colorcode.h"
#include "vcl/qt/Native.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>
#include <random>

using namespace vcl;

namespace {

// Drives the live window with random edits and keeps a model beside it: code_ and color_ hold what
// the last valid text or confirmed text pick should have left. Form1 must exist first, and the
// object must stay in place while the window is being edited, because its handlers capture this.
class Soak {
public:
    explicit Soak(std::uint64_t seed) : rng_(seed) {
        Form1->CD1->setRunner([this](ColorChoice& working) {
            // One run in four, on average, is cancelled and leaves confirmed_ empty, which is how
            // pick() learns of it.
            if (below(4) == 0)
                return false;
            working.color = std::uint32_t(rng_()) & 0xFFFFFF;
            confirmed_ = working.color;
            return true;
        });
        // Every text the field passes through counts, also on the way within one paste or
        // one run of keys.
        Form1->Edit1->onChange = [this, handler = Form1->Edit1->onChange](TObject* sender) {
            // The model takes the text before the form's own handler runs. That handler still has
            // to be called, or the preview would stop following the field.
            follow();
            handler(sender);
        };
    }
    void step() {
        const auto op = below(10);
        lastOp = int(op);
        switch (op) {
        case 0:
            QTest::keyClicks(entry(), nearMiss());
            break;
        case 1:
            entry()->insert(anything());
            break;
        case 2:
            paste(below(2) ? nearMiss() : anything());
            break;
        case 3:
            QTest::keyClick(entry(), below(2) ? Qt::Key_Backspace : Qt::Key_Delete);
            break;
        case 4:
            select();
            break;
        case 5:
            entry()->selectAll();
            QTest::keyClicks(entry(), validCode());
            break;
        case 6:
            select();
            QTest::keyClicks(entry(), QString(QChar(ascii())));
            break;
        case 7:
            entry()->setCursorPosition(int(below(std::size_t(entry()->text().size()) + 1)));
            break;
        case 8:
            pick();
            break;
        default:
            entry()->undo();
            break;
        }
    }

    void pasteHuge() {
        QString huge;
        huge.reserve(1 << 20);
        // The loop ends because anything() returns at least one character. The result holds at
        // least 1048576 UTF-16 units.
        while (huge.size() < (1 << 20))
            huge += anything();
        entry()->selectAll();
        paste(huge);
    }

    // The window shows exactly what the model says, and agrees with itself.
    void verify() const {
        // Cursor positions inside a surrogate pair can leave a lone half, which UTF-8 cannot hold:
        // the field's text is compared as UTF-8.
        QCOMPARE(Form1->Edit1->text(), entry()->text().toStdString());
        TLabel* const lines[] = {Form1->Label1, Form1->Label2, Form1->Label3,
                                 Form1->Label4, Form1->Label5, Form1->Label6};
        for (TLabel* l : lines) {
            QCOMPARE(l->caption(), code_);
            QCOMPARE(l->font().color, color_);
        }
        QCOMPARE(Form1->caption(), code_);
        QCOMPARE(qt::nativeWindow(*Form1)->windowTitle(), QString::fromStdString(code_));
    }

    int validSeen = 0;
    int lastOp = -1;

private:
    // n must not be 0, since the draw is a remainder; callers add 1 where a size can be 0.
    std::size_t below(std::size_t n) { return std::size_t(rng_() % n); }

    char ascii() {
        static const char pool[] = "0xXaAfFgG0123456789 +-$#\t";
        return pool[below(sizeof pool - 1)];
    }
    QString nearMiss() {
        QString s = validCode();
        // At most two edits, so the text keeps at least eight characters before the cut and
        // below() never gets 0. With no edit and a cut at 10 or 11, the code stays whole.
        for (std::size_t k = below(3); k > 0; --k) {
            const int at = int(below(std::size_t(s.size())));
            switch (below(3)) {
            case 0:
                s[at] = QChar(ascii());
                break;
            case 1:
                s.remove(at, 1);
                break;
            default:
                s.insert(at, QChar(ascii()));
                break;
            }
        }
        return s.left(int(below(12)));
    }
    QString anything() {
        static const char32_t pool[] = {
            U'0',      U'x',      U'A',          U'f',          U'\u0301', U'\u200F', U'\u202E',
            U'\u200D', U'\uFEFF', U'\U0001F600', U'\U0001F3F3', U'\u05D0', U'\u0627', U'\x01',
            U'\x7F',   U'\n',     U'\r',         U'\uFF10',     U'\u0660', U'Я',      U'\uFFFD'};
        QString s;
        for (std::size_t n = below(8) + 1; n > 0; --n) {
            const char32_t c = pool[below(std::size(pool))];
            s += QString::fromUcs4(&c, 1);
        }
        return s;
    }
    QString validCode() {
        QString digits = QString::fromStdString(colorcode::ColorToCode(std::uint32_t(rng_())));
        // Only the six digits go to lower case, since the prefix and the AA tail are fixed:
        // 0xFF8000AA becomes 0xff8000AA, which is still valid.
        if (below(2))
            digits = "0x" + digits.mid(2, 6).toLower() + "AA";
        return digits;
    }
    void select() {
        const auto size = std::size_t(entry()->text().size());
        const int start = int(below(size + 1));
        entry()->setSelection(start, int(below(size - std::size_t(start) + 1)));
    }
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        entry()->paste();
    }
    void pick() {
        const bool background = below(3) == 0;
        // Cleared before the click, or a cancelled run would be taken for the previous confirmed
        // one.
        confirmed_.reset();
        (background ? Form1->SpeedButton2 : Form1->SpeedButton1)->click();
        if (confirmed_ && !background) {
            // Taken from the confirmed colour, not from the field, so a window that ignores the
            // pick fails verify(). A background pick leaves the model alone.
            code_ = colorcode::ColorToCode(*confirmed_);
            color_ = TColor(*confirmed_);
        }
    }
    void follow() {
        if (const auto v = colorcode::CodeToColor(Form1->Edit1->text())) {
            // Keeps the text as typed, lower-case digits included; a text that is no code leaves
            // the model at the last valid one.
            code_ = Form1->Edit1->text();
            color_ = TColor(*v);
            ++validSeen;
        }
    }

    std::mt19937_64 rng_;
    std::optional<Rgb> confirmed_;
    // The starting code and colour match a new window, so the object has to be made before the
    // first edit.
    std::string code_ = "0x000000AA";
    TColor color_ = clWindowText;
};

} // namespace

class TestUnit1Soak : public QObject {
    Q_OBJECT
private slots:
    void init() { createForm1(); }
    void cleanup() { destroyForm1(); }

    void randomEdits() {
        Soak soak(20261218);
        Form1->show();
        for (int i = 0; i < 10000; ++i) {
            soak.step();
            soak.verify();
            // A failed QCOMPARE leaves only verify(), so the loop has to ask and stop here, while
            // the operation and the text are still known.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after operation %1 (kind %2), entry %3")
                                     .arg(i)
                                     .arg(soak.lastOp)
                                     .arg(entry()->text().left(40))));
            if (i == 5000) {
                soak.pasteHuge();
                soak.verify();
                // A QLineEdit holds 32767 characters by default, so a field left at that limit
                // fails here.
                QVERIFY(entry()->text().size() >= (1 << 20));
                entry()->clear();
            }
        }
        // Typing a whole valid code is one operation in ten, about 1000 of the 10000, so 500
        // leaves a wide margin. Without this check the loop could pass while the model hardly
        // moved.
        QVERIFY2(soak.validSeen > 500, "the soak should reach valid codes often");
    }
};

QCG_TEST_MAIN(TestUnit1Soak)
#include "test_Unit1_soak.moc"
