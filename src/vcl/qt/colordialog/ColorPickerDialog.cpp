#include "vcl/qt/colordialog/ColorPickerDialog.h"

#include "vcl/qt/Announce.h"
#include "vcl/qt/Color.h"
#include "vcl/qt/DialogFlags.h"
#include "vcl/qt/Screen.h"
#include "vcl/qt/colordialog/ColorSpectrum.h"
#include "vcl/qt/colordialog/ColorSwatchGrid.h"
#include "vcl/qt/colordialog/ScreenColorPicker.h"
#include "vcl/qt/pick/PickWindow.h"

#include <QAbstractButton>
#include <QColor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vcl::qt {
namespace {

QSpinBox* makeField(QWidget* parent, const char* name, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// `spoken` is what a screen reader hears for the label, and for the field it names, where the
// label abbreviates: one name, so that the reader says it once.
void addField(QGridLayout* grid, int row, int column, const QString& text, QSpinBox* box,
              const QString& spoken = {}) {
    auto* label = new QLabel(text, box->parentWidget());
    label->setBuddy(box);
    if (!spoken.isEmpty()) {
        label->setAccessibleName(spoken);
        box->setAccessibleName(spoken);
    }
    grid->addWidget(label, row, column, Qt::AlignRight);
    grid->addWidget(box, row, column + 1);
}

// Qt presses a button on its mnemonic a tenth of a second later, to show it going down; a key
// pressed meanwhile (Enter on OK) acts first, and the mnemonic is lost. Pressed at once, every key
// takes effect in the order it was typed.
class ImmediateMnemonics : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button)
            return false;
        button->click();
        return true;
    }
};

} // namespace

const std::array<Rgb, ColorPickerDialog::kBasicCount>& ColorPickerDialog::basicColors() {
    // Hues: red, orange, yellow, green, cyan, blue, violet, magenta; shades from light to dark,
    // chosen so that the channels land on 0, 85, 170 and 255.
    static const std::array<Rgb, kBasicCount> colors = [] {
        constexpr int kHues[8] = {0, 20, 40, 80, 120, 160, 180, 200};
        constexpr int kLuminances[5] = {200, 160, 120, 80, 40};
        std::array<Rgb, kBasicCount> c{};
        std::size_t i = 0;
        for (int l : kLuminances)
            for (int h : kHues)
                c[i++] = hslToRgb({h, Hsl::kMax, l});
        for (int step = 7; step >= 0; --step) {
            const int v = (255 * step + 3) / 7;
            c[i++] = fromQColor(QColor(v, v, v));
        }
        return c;
    }();
    return colors;
}

ColorPickerDialog::ColorPickerDialog(const ColorChoice& initial, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    //: The dialog's title bar.
    setWindowTitle(tr("Color"));
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QHBoxLayout(this);
    // The size follows the contents and nothing else, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* shortForm = new QWidget(this);
    buildShortForm(shortForm);
    layout->addWidget(shortForm, 0, Qt::AlignTop);
    editor_ = new QWidget(this);
    buildEditor(editor_);
    editor_->hide();
    layout->addWidget(editor_, 0, Qt::AlignTop);

    for (int i = 0; i < kCustomCount; ++i)
        custom_->setColorAt(i, initial.customColors[std::size_t(i)]);
    setColor(initial.color);

    const auto& basic = basicColors();
    const auto inBasic = std::find(basic.begin(), basic.end(), rgb_);
    const auto& customs = initial.customColors;
    const auto inCustom = std::find(customs.begin(), customs.end(), rgb_);
    if (inBasic != basic.end()) {
        basic_->setSelectedIndex(int(inBasic - basic.begin()));
        basic_->setFocus();
    } else if (inCustom != customs.end()) {
        custom_->setSelectedIndex(int(inCustom - customs.begin()));
        custom_->setFocus();
    } else {
        basic_->setFocus();
    }

    describeUnboxedColor();

    auto* mnemonics = new ImmediateMnemonics(this);
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->installEventFilter(mnemonics);
    placeOnEachShow(this, 3);
}

void ColorPickerDialog::buildShortForm(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    basic_ = new ColorSwatchGrid(8, 6, panel);
    basic_->setObjectName(QStringLiteral("basicColors"));
    const auto& basic = basicColors();
    for (int i = 0; i < kBasicCount; ++i)
        basic_->setColorAt(i, basic[std::size_t(i)]);
    auto* basicLabel = new QLabel(tr("&Basic colors:"), panel);
    basicLabel->setBuddy(basic_);
    column->addWidget(basicLabel);
    column->addWidget(basic_);

    custom_ = new ColorSwatchGrid(8, 2, panel);
    custom_->setObjectName(QStringLiteral("customColors"));
    custom_->setCustomBoxes(true);
    auto* customLabel = new QLabel(tr("&Custom colors:"), panel);
    customLabel->setBuddy(custom_);
    column->addSpacing(textScaleOf(panel->font())(4));
    column->addWidget(customLabel);
    column->addWidget(custom_);
    column->addStretch(1);

    define_ = new QPushButton(tr("&Define Custom Colors >>"), panel);
    define_->setObjectName(QStringLiteral("defineCustomColors"));
    column->addWidget(define_);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("OK"), panel);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), panel);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    connect(basic_, &ColorSwatchGrid::boxSelected, this,
            [this](int index) { selectBox(basic_, index); });
    connect(custom_, &ColorSwatchGrid::boxSelected, this,
            [this](int index) { selectBox(custom_, index); });
    connect(define_, &QPushButton::clicked, this, &ColorPickerDialog::openEditor);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ColorPickerDialog::buildEditor(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // Built in tab order: the pickers, the sample, the fields, the actions.
    column->addLayout(buildPickers(panel));
    auto* fieldsRow = new QHBoxLayout;
    fieldsRow->addLayout(buildSample(panel));
    fieldsRow->addLayout(buildFields(panel));
    column->addLayout(fieldsRow);
    column->addLayout(buildActions(panel));
}

QLayout* ColorPickerDialog::buildPickers(QWidget* panel) {
    auto* pickers = new QHBoxLayout;
    spectrum_ = new ColorSpectrum(panel);
    spectrum_->setObjectName(QStringLiteral("spectrum"));
    //: What a screen reader calls the field of hues (across) and saturations (up).
    spectrum_->setAccessibleName(tr("Hue and saturation"));
    luminance_ = new LuminanceBar(panel);
    luminance_->setObjectName(QStringLiteral("luminance"));
    //: What a screen reader calls the bar of luminances beside the field.
    luminance_->setAccessibleName(tr("Luminance"));
    pickers->addWidget(spectrum_);
    pickers->addWidget(luminance_);
    pickers->addStretch(1);

    connect(spectrum_, &ColorSpectrum::hueSaturationPicked, this, [this](int h, int s) {
        setColorFromHsl({h, s, hsl_.luminance});
    });
    connect(luminance_, &LuminanceBar::luminancePicked, this, [this](int l) {
        setColorFromHsl({hsl_.hue, hsl_.saturation, l});
    });
    return pickers;
}

QLayout* ColorPickerDialog::buildSample(QWidget* panel) {
    auto* sampleColumn = new QVBoxLayout;
    sample_ = new ColorSample(panel);
    sample_->setObjectName(QStringLiteral("sample"));
    const TextScale scale = textScaleOf(panel->font());
    sample_->setFixedSize(scale(64), scale(44));
    // The caption names the two halves of the sample; read as it is drawn, the bar between them
    // would be spoken as a character, so the sample carries the name and the caption says it in
    // words.
    //: Under the sample of the current colour: the colour as it is, solid, with no dithering.
    auto* caption = new QLabel(tr("Color|Solid"), panel);
    //: What a screen reader says for the caption "Color|Solid", in words.
    caption->setAccessibleName(tr("Color and solid color"));
    caption->setBuddy(sample_);
    //: What a screen reader calls the sample of the current colour.
    sample_->setAccessibleName(tr("Color and solid color sample"));
    sampleColumn->addWidget(sample_);
    sampleColumn->addWidget(caption, 0, Qt::AlignHCenter);
    sampleColumn->addStretch(1);
    return sampleColumn;
}

QLayout* ColorPickerDialog::buildFields(QWidget* panel) {
    // Created in tab order: the three HSL fields, then the three RGB ones.
    hue_ = makeField(panel, "hue", Hsl::kHueCount - 1);
    hue_->setWrapping(true);
    sat_ = makeField(panel, "sat", Hsl::kMax);
    lum_ = makeField(panel, "lum", Hsl::kMax);
    red_ = makeField(panel, "red", 255);
    green_ = makeField(panel, "green", 255);
    blue_ = makeField(panel, "blue", 255);
    auto* fields = new QGridLayout;
    //: The six field labels stand in two narrow columns beside the sample: keep them short.
    addField(fields, 0, 0, tr("Hu&e:"), hue_);
    //: Saturation, abbreviated.
    addField(fields, 1, 0, tr("&Sat:"), sat_,
             //: What a screen reader says for the field labelled "Sat:", in full.
             tr("Saturation:"));
    //: Luminance, abbreviated.
    addField(fields, 2, 0, tr("&Lum:"), lum_,
             //: What a screen reader says for the field labelled "Lum:", in full.
             tr("Luminance:"));
    addField(fields, 0, 2, tr("&Red:"), red_);
    addField(fields, 1, 2, tr("&Green:"), green_);
    addField(fields, 2, 2, tr("Bl&ue:"), blue_);
    fields->setColumnMinimumWidth(2, textScaleOf(panel->font())(40));

    for (QSpinBox* box : {hue_, sat_, lum_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            setColorFromHsl({hue_->value(), sat_->value(), lum_->value()});
        });
    for (QSpinBox* box : {red_, green_, blue_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            setColor(fromQColor(QColor(red_->value(), green_->value(), blue_->value())));
        });
    return fields;
}

QLayout* ColorPickerDialog::buildActions(QWidget* panel) {
    auto* actions = new QHBoxLayout;
    auto* add = new QPushButton(tr("&Add to Custom Colors"), panel);
    add->setObjectName(QStringLiteral("addToCustomColors"));
    actions->addWidget(add, 1);
    connect(add, &QPushButton::clicked, this, &ColorPickerDialog::addToCustomColors);
    const ScreenPickWay pickWay = screenPickWay();
    if (pickWay == ScreenPickWay::portal) {
        portalPick_ = new PortalColorPick(this);
        connect(portalPick_, &PortalColorPick::picked, this, &ColorPickerDialog::setColor);
    }
    if (pickWay != ScreenPickWay::none) {
        auto* pick = new QToolButton(panel);
        pick->setObjectName(QStringLiteral("pickFromScreen"));
        //: Takes the colour of a pixel anywhere on the screen.
        pick->setText(tr("&Pick"));
        pick->setToolTip(tr("Pick a colour from the screen: click anywhere, Esc to stop"));
        actions->addWidget(pick);
        connect(pick, &QToolButton::clicked, this, &ColorPickerDialog::startPickFromScreen);
    }
    return actions;
}

ColorChoice ColorPickerDialog::choice() const {
    ColorChoice c;
    c.color = rgb_;
    for (int i = 0; i < kCustomCount; ++i)
        c.customColors[std::size_t(i)] = custom_->colorAt(i);
    return c;
}

void ColorPickerDialog::setColor(Rgb value) {
    rgb_ = value.plain();
    hsl_ = rgbToHsl(rgb_);
    showColor();
}

void ColorPickerDialog::setColorWords(const ColorWords& words) {
    lensWords_ = words.pick;
    basic_->setColorWords(words);
    custom_->setColorWords(words);
    sample_->setColorWords(words);
    describeUnboxedColor();
}

// A colour that no box holds is heard with the basic boxes, which take the focus then: the
// selected box is what tells the colour otherwise.
void ColorPickerDialog::describeUnboxedColor() {
    const QString color = spokenColor(rgb_, basic_->colorWords());
    const bool boxed = basic_->selectedIndex() >= 0 || custom_->selectedIndex() >= 0;
    //: Heard with the basic colours when the dialog's colour is in none of its boxes.
    basic_->setAccessibleDescription(
        boxed || color.isEmpty() ? QString() : tr("The colour now, %1, is in no box").arg(color));
}

void ColorPickerDialog::setColorFromHsl(Hsl hsl) {
    // The HSL as given is kept, not re-derived from the RGB, so that a grey keeps the hue and a
    // dark colour the saturation the user set.
    hsl_ = hsl;
    rgb_ = hslToRgb(hsl);
    showColor();
}

void ColorPickerDialog::showColor() {
    spectrum_->setHueSaturation(hsl_.hue, hsl_.saturation);
    luminance_->setColor(hsl_);
    const QColor rgb = toQColor(rgb_);
    sample_->setColor(rgb_, hsl_);

    // Blocked, so that a value pushed into one field does not come back as an edit.
    describeUnboxedColor();

    const std::pair<QSpinBox*, int> values[] = {{hue_, hsl_.hue},       {sat_, hsl_.saturation},
                                                {lum_, hsl_.luminance}, {red_, rgb.red()},
                                                {green_, rgb.green()},  {blue_, rgb.blue()}};
    for (const auto& [box, value] : values) {
        const QSignalBlocker blocker(box);
        box->setValue(value);
    }
}

void ColorPickerDialog::selectBox(ColorSwatchGrid* grid, int index) {
    // One selection in the whole dialog, so that "the selected custom box" is never ambiguous.
    (grid == basic_ ? custom_ : basic_)->setSelectedIndex(-1);
    setColor(grid->colorAt(index));
}

bool ColorPickerDialog::editorOpen() const {
    return !editor_->isHidden();
}

void ColorPickerDialog::openEditor() {
    if (editorOpen())
        return;
    editor_->show();
    // Now rather than on the next pass of the event loop, so that the wider size holds at once.
    layout()->activate();
    define_->setEnabled(false);
    spectrum_->setFocus();
}

int ColorPickerDialog::addToCustomColors() {
    int box = custom_->selectedIndex();
    if (box < 0) {
        for (int i = 0; i < kCustomCount && box < 0; ++i)
            if (custom_->colorAt(i) == ColorChoice::kEmptySlot)
                box = i;
    }
    if (box < 0) {
        box = nextRotatingBox_;
        nextRotatingBox_ = (nextRotatingBox_ + 1) % kCustomCount;
    }
    custom_->setColorAt(box, rgb_);
    // The focus stays on the button, and the box's new name is not heard as it changes.
    //: Said after Add to Custom Colors: the colour added, and the box it went to.
    announce(this, tr("%1 added, custom colour %2")
                       .arg(spokenColor(rgb_, custom_->colorWords()))
                       .arg(box + 1));
    return box;
}

QPoint ColorPickerDialog::placement(const QRect& screen, QSize size) {
    return placeOn(screen, size, 3);
}

void ColorPickerDialog::done(int result) {
    if (!keepShown_) {
        QDialog::done(result);
        return;
    }
    // The first answer stands: a key pressed before the dialog is hidden changes nothing.
    if (answered_)
        return;
    answered_ = true;
    setResult(result);
    emit answered();
}

void ColorPickerDialog::hideEvent(QHideEvent* event) {
    endPickFromScreen();
    QDialog::hideEvent(event);
}

bool ColorPickerDialog::canPickFromScreen() {
    return screenPickWay() != ScreenPickWay::none;
}

bool ColorPickerDialog::pickingFromScreen() const {
    return (lens_ && !lens_->over()) || (portalPick_ && portalPick_->active());
}

void ColorPickerDialog::startPickFromScreen() {
    if (portalPick_) {
        portalPick_->start(PortalColorPick::parentWindowId(this));
        return;
    }
    if (lens_)
        return;
    // The main window's pick, lens and all, over the dialog: what it takes becomes current.
    pick::FrozenDesktop desktop = pick::FrozenDesktop::grab();
    if (desktop.empty())
        return;
    delete retiredLens_;
    lens_ = new pick::PickWindow(std::move(desktop), lensWords_, this);
    connect(lens_, &pick::PickWindow::finished, this, [this] {
        if (lens_->taken())
            setColor(*lens_->taken());
        QMetaObject::invokeMethod(lens_, &pick::PickWindow::retire, Qt::QueuedConnection);
        retiredLens_ = lens_;
        lens_ = nullptr;
    });
    lens_->show();
}

void ColorPickerDialog::endPickFromScreen() {
    if (portalPick_)
        portalPick_->cancel();
    if (lens_)
        lens_->cancel();
}

void ColorPickerDialog::keyPressEvent(QKeyEvent* event) {
    if (!pickingFromScreen()) {
        QDialog::keyPressEvent(event);
        return;
    }
    // While picking, Esc ends the pick rather than the dialog, and no other key does anything.
    if (event->key() == Qt::Key_Escape)
        endPickFromScreen();
    event->accept();
}

} // namespace vcl::qt
