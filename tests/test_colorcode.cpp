/*
 * Checks the conversions between a colour value with red in the low byte and a ten-character code
 * made of 0x, six hex digits with red first, and a fixed AA. Tables of rows pin down single cases,
 * one test converts each 24-bit value to a code and back, and a random test compares CodeToColor
 * with a separately written model. The tests share no state, so they can run in any order.
 */
#include "colorcode.h"

#include <QTest>

#include <random>
#include <string>

using colorcode::CodeToColor;
using colorcode::ColorToCode;
using colorcode::HexToInt;
using vcl::Rgb;

// Lets a data table carry std::string. The rejected texts need it, because one of them holds a
// byte that is not valid UTF-8 and would not survive the way through a QString.
Q_DECLARE_METATYPE(std::string)

namespace {

// A second reading of the acceptance rule, written as differently as possible from the real one.
std::optional<Rgb> modelCodeToColor(const std::string& text) {
    // The length is tested first, because substr(8) throws on a text shorter than eight
    // characters. rfind with position 0 can match only at the very start.
    if (text.size() != 10 || text.rfind("0x", 0) != 0 || text.substr(8) != "AA")
        return std::nullopt;
    const std::string digits = text.substr(2, 6);
    // Must come before stoul, which by itself would skip leading blanks and accept a sign or a 0x
    // prefix.
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    const auto rgb = std::stoul(digits, nullptr, 16);
    // The digits have red first: FF8000 gives red FF, green 80 and blue 00, each cast keeping the
    // low eight bits.
    return Rgb(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}

// The explicit size keeps a NUL inside the text; a std::string built from the bare literal would
// end there.
std::string bytes(const char* data, std::size_t size) {
    return std::string(data, size);
}

} // namespace

class TestColorCode : public QObject {
    Q_OBJECT
private slots:
    void colorToCode_data() {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("code");
        QTest::newRow("black") << quint32(0) << "0x000000AA";
        QTest::newRow("orange: red 255, green 128, blue 0") << quint32(0x0080FF) << "0xFF8000AA";
        QTest::newRow("white") << quint32(0xFFFFFF) << "0xFFFFFFAA";
        // The low byte is written first: 0x12345678 gives 78, 56, 34, and the 12 is dropped.
        QTest::newRow("top byte ignored") << quint32(0x12345678) << "0x785634AA";
        QTest::newRow("top byte all set") << quint32(0xFF000000) << "0x000000AA";
        QTest::newRow("leading zeros kept") << quint32(0x0A0B0C) << "0x0C0B0AAA";
        QTest::newRow("upper-case digits") << quint32(0xABCDEF) << "0xEFCDABAA";
    }
    void colorToCode() {
        QFETCH(quint32, value);
        QFETCH(QString, code);
        QCOMPARE(QString::fromStdString(ColorToCode(value)), code);
    }

    void accepted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("value");
        QTest::newRow("upper-case digits") << "0xFF8000AA" << quint32(0x0080FF);
        QTest::newRow("lower-case digits") << "0xff8000AA" << quint32(0x0080FF);
        QTest::newRow("mixed case") << "0xaBcDeFAA" << quint32(0xEFCDAB);
        QTest::newRow("black") << "0x000000AA" << quint32(0);
        QTest::newRow("white") << "0xFFFFFFAA" << quint32(0xFFFFFF);
        QTest::newRow("channels land by byte") << "0x123456AA" << quint32(0x563412);
    }
    void accepted() {
        QFETCH(QString, text);
        QFETCH(quint32, value);
        const auto result = CodeToColor(text.toStdString());
        QVERIFY(result.has_value());
        QCOMPARE(result->value(), value);
    }

    // Where a row is exactly ten bytes long, its length cannot be the reason for the refusal, so
    // the character the row is named after has to be.
    void rejected_data() {
        QTest::addColumn<std::string>("text");
        QTest::newRow("empty") << std::string();
        QTest::newRow("nine characters") << std::string("0xFF800AA");
        QTest::newRow("eleven: blank appended") << std::string("0xFF8000AA ");
        QTest::newRow("blank in front") << std::string(" 0xFF8000AA");
        QTest::newRow("upper-case X") << std::string("0XFF8000AA");
        QTest::newRow("first character not zero") << std::string("1xFF8000AA");
        QTest::newRow("hash prefix") << std::string("#xFF8000AA");
        QTest::newRow("lower-case tail") << std::string("0xFF8000aa");
        QTest::newRow("half lower-case tail") << std::string("0xFF8000Aa");
        QTest::newRow("FF tail") << std::string("0xFF8000FF");
        QTest::newRow("letter beyond F") << std::string("0xGG8000AA");
        QTest::newRow("blank in position 3") << std::string("0x F8000AA");
        QTest::newRow("plus sign") << std::string("0x+F8000AA");
        QTest::newRow("minus sign") << std::string("0x-F8000AA");
        QTest::newRow("nested prefix") << std::string("0x0x8000AA");
        QTest::newRow("dollar mark") << std::string("0x$F8000AA");
        QTest::newRow("tab in blue") << std::string("0xFF80\t0AA");
        // The literal is split because an octal escape takes up to three digits: written together,
        // \0000AA would swallow two of the zeros.
        QTest::newRow("NUL in green") << bytes("0xFF\0"
                                               "000AA",
                                               10);
        QTest::newRow("NUL at the end") << bytes("0xFF8000A\0", 10);
        // Ten characters but twelve bytes. In the next row two digits of two bytes each bring the
        // text to exactly ten bytes, which leaves the refusal to the digit test.
        QTest::newRow("fullwidth digit") << std::string("0x\xEF\xBC\x90\x30"
                                                        "8000AA");
        QTest::newRow("Arabic-Indic digits, ten bytes") << std::string("0x\xD9\xA0\xD9\xA0"
                                                                       "00AA");
        QTest::newRow("Cyrillic A in the tail") << std::string("0xFF8000A\xD0\x90");
        QTest::newRow("Latin-1 byte") << std::string("0xFF80\xB0"
                                                     "0AA");
    }
    void rejected() {
        QFETCH(std::string, text);
        QVERIFY(!CodeToColor(text).has_value());
    }

    void hexToInt_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint32>("value");
        QTest::newRow("six digits") << "0080FF" << true << quint32(0x0080FF);
        QTest::newRow("lower case") << "abcdef" << true << quint32(0xABCDEF);
        QTest::newRow("one digit") << "7" << true << quint32(7);
        QTest::newRow("eight digits") << "FFFFFFFF" << true << quint32(0xFFFFFFFF);
        QTest::newRow("empty") << "" << false << quint32(0);
        // Hex 100000000 is 2 to the power 32, one more than the eight-digit row above, which still
        // fits.
        QTest::newRow("nine digits overflow") << "100000000" << false << quint32(0);
        QTest::newRow("leading blank") << " 80FF" << false << quint32(0);
        QTest::newRow("sign") << "+80FF" << false << quint32(0);
        QTest::newRow("hex prefix") << "0x80FF" << false << quint32(0);
        QTest::newRow("letter beyond F") << "00G0FF" << false << quint32(0);
    }
    void hexToInt() {
        QFETCH(QString, digits);
        QFETCH(bool, ok);
        QFETCH(quint32, value);
        const auto result = HexToInt(digits.toStdString());
        QCOMPARE(result.has_value(), ok);
        if (ok)
            QCOMPARE(*result, value);
    }

    void roundTripOverEveryValue() {
        for (std::uint32_t v = 0; v <= 0xFFFFFF; ++v) {
            // The added top byte must vanish on the way: v = 0x0080FF goes in as 0x5A0080FF,
            // becomes 0xFF8000AA and has to come back as 0x0080FF.
            const auto back = CodeToColor(ColorToCode(v | 0x5A000000));
            if (!back || *back != Rgb(v))
                QFAIL(qPrintable(QStringLiteral("round trip broke at %1").arg(v, 6, 16)));
        }
    }

    // Arbitrary bytes and near misses of real codes, checked against the model above.
    void randomTextsMatchTheModel() {
        std::mt19937_64 rng(20261218);
        auto below = [&](std::size_t n) { return std::size_t(rng() % n); };
        const std::string interesting = "0xXaAfFgG09 +-$\t\n\r\x7f\x80\xff\xd0\x90";
        for (int i = 0; i < 400000; ++i) {
            std::string text;
            if (i % 2 == 0) {
                text = ColorToCode(Rgb(std::uint32_t(rng())));
                // One to three edits on ten characters leave at least seven, so below() never gets
                // 0 here.
                for (std::size_t k = below(3) + 1; k > 0; --k) {
                    switch (below(4)) {
                    case 0:
                        text[below(text.size())] = interesting[below(interesting.size())];
                        break;
                    case 1:
                        text[below(text.size())] = char(rng());
                        break;
                    case 2:
                        text.insert(below(text.size() + 1), 1,
                                    interesting[below(interesting.size())]);
                        break;
                    default:
                        if (!text.empty())
                            text.erase(below(text.size()), 1);
                        break;
                    }
                }
                // About one of these texts in four has its letters lowered at random, tail
                // included, so valid lower-case digits and invalid tails such as Aa both occur.
                if (below(4) == 0)
                    for (char& c : text)
                        if (c >= 'A' && c <= 'F' && below(2))
                            c = char(c - 'A' + 'a');
            } else {
                text.resize(below(14));
                for (char& c : text)
                    c = below(2) ? interesting[below(interesting.size())] : char(rng());
            }
            const auto expected = modelCodeToColor(text);
            const auto actual = CodeToColor(text);
            // Two optionals are equal when both are empty or both hold the same colour, so this
            // checks the verdict and the value together. The text is reported in hex because it
            // can hold NUL and control bytes.
            if (expected != actual)
                QFAIL(qPrintable(
                    QStringLiteral("disagreement on %1")
                        .arg(QString::fromLatin1(QByteArray::fromStdString(text).toHex()))));
        }
    }
};

// Runs without an application object, as the tests touch only strings and numbers. The moc include
// has to stay below the class, since Q_OBJECT is used in a .cpp file.
QTEST_APPLESS_MAIN(TestColorCode)
#include "test_colorcode.moc"
