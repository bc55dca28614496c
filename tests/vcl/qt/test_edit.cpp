#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/qt/Native.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace vcl;

class TestEdit : public QObject {
    Q_OBJECT
    std::unique_ptr<TForm> form;
    TEdit* edit = nullptr;
    std::vector<std::string> seen; // the text at each change event

    QLineEdit* widget() const { return static_cast<QLineEdit*>(qt::nativeWidget(*edit)); }

private slots:
    void init() {
        form = std::make_unique<TForm>(nullptr);
        edit = new TEdit(form.get());
        edit->load({.left = 5, .top = 26, .width = 121, .height = 21, .text = "start"});
        seen.clear();
        edit->onChange = [this](TObject* sender) {
            QCOMPARE(sender, static_cast<TObject*>(edit));
            seen.push_back(edit->text());
        };
    }
    void cleanup() { form.reset(); }

    void settingFiresOnceInsideTheCall() {
        edit->setText("0xFF8000AA");
        QCOMPARE(seen, std::vector<std::string>{"0xFF8000AA"});
        QCOMPARE(widget()->text(), "0xFF8000AA");
        edit->setText("0xFF8000AA");
        QCOMPARE(seen.size(), 1u);
        // Case counts: a different text.
        edit->setText("0xff8000AA");
        QCOMPARE(seen.size(), 2u);
    }

    void userEditsFireOnceEach() {
        widget()->selectAll();
        QTest::keyClick(widget(), 'a');
        QTest::keyClick(widget(), Qt::Key_Backspace);
        QApplication::clipboard()->setText("pasted");
        widget()->paste();
        widget()->undo();
        QCOMPARE(seen, (std::vector<std::string>{"a", "", "pasted", ""}));
    }

    void aChangeHandlerMaySetTheText() {
        edit->onChange = [this](TObject*) {
            seen.push_back(edit->text());
            edit->setText("fixed");
        };
        QTest::keyClick(widget(), 'x');
        QCOMPARE(seen, (std::vector<std::string>{"startx", "fixed"}));
        QCOMPARE(widget()->text(), "fixed");
    }

    void noLengthLimit() {
        const std::string longText(100000, 'x');
        edit->setText(longText);
        QCOMPARE(widget()->text().size(), qsizetype(longText.size()));
        widget()->end(false);
        QTest::keyClick(widget(), 'y');
        QCOMPARE(edit->text().size(), longText.size() + 1);
    }

    void malformedUtf8IsStoredAsTheFieldHoldsIt() {
        edit->setText("a\xff"
                      "b");
        QCOMPARE(edit->text(), widget()->text().toStdString());
        const auto events = seen.size();
        edit->setText("a\xff"
                      "b");
        QCOMPARE(seen.size(), events);
    }

    void wholeTextSelectedOnTheFirstFocusOnly() {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(qt::nativeWindow(*form)));
        widget()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(widget()->hasFocus());
        QCOMPARE(widget()->selectedText(), "start");
        widget()->deselect();
        widget()->clearFocus();
        widget()->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(!widget()->hasSelectedText());
    }
};

QTEST_MAIN(TestEdit)
#include "test_edit.moc"
