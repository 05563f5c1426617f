#include "window/unit1.h"

#include "platform/random.h"
#include "window/colors.h"
#include "window/glyph.h"
#include "window/imageview.h"
#include "window/memo.h"
#include "window/selectorbox.h"
#include "window/typefaces.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace window {

namespace {

// The platform's colours are 0x00BBGGRR.
QColor colorOf(platform::TColor color)
{
    return QColor::fromRgb(platform::toQRgb(color));
}

void setHint(QWidget *control, const QString &hint)
{
    control->setToolTip(hint);
    control->setAccessibleName(hint);
}

// A light background the lesson fixes comes with the platform's black text, whatever the
// desktop's colour scheme says the text colour is.
void setBackground(QWidget *control, platform::TColor color)
{
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        palette.setColor(role, colorOf(color));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colorOf(platform::clBlack));
    control->setPalette(palette);
}

void setBold(QWidget *control, int pointSize = 0)
{
    QFont font = control->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPixelSize(pointSize * 96 / 72); // points at the platform's 96 dpi
    control->setFont(font);
}

template <typename Control> Control *make(QWidget *parent, const QString &name)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    return control;
}

QLabel *makeLabel(QWidget *parent, int number)
{
    return make<QLabel>(parent, u"Label%1"_s.arg(number));
}

void setLabelText(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    label->adjustSize(); // labels size themselves to their text
}

void placeLabel(QLabel *label, int left, int top)
{
    label->adjustSize(); // labels size themselves to their text
    label->move(left, top);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Form1"_s);
    setWindowIcon(QIcon(u":/tvarolab.png"_s));
    QFont windowFont(u"Tahoma"_s);
    windowFont.setPixelSize(11);
    setFont(windowFont);

    Image1 = make<ImageView>(this, u"Image1"_s);
    Label3 = makeLabel(this, 3);
    Label2 = makeLabel(this, 2);
    Edit1 = make<QLineEdit>(this, u"Edit1"_s);
    Edit2 = make<QLineEdit>(this, u"Edit2"_s);
    TrackBar2 = make<QSlider>(this, u"TrackBar2"_s);
    TrackBar3 = make<QSlider>(this, u"TrackBar3"_s);
    TrackBar4 = make<QSlider>(this, u"TrackBar4"_s);
    TrackBar5 = make<QSlider>(this, u"TrackBar5"_s);
    for (QSlider *trackBar : {TrackBar2, TrackBar3, TrackBar4, TrackBar5}) {
        trackBar->setOrientation(Qt::Horizontal);
        trackBar->setTickPosition(QSlider::TicksBelow);
    }
    Label10 = makeLabel(this, 10);
    Label11 = makeLabel(this, 11);
    Label12 = makeLabel(this, 12);
    Label13 = makeLabel(this, 13);
    Label14 = makeLabel(this, 14);
    Label15 = makeLabel(this, 15);
    for (int i = 0; i < lesson::SelectorCount; ++i)
        comboBoxes[std::size_t(i)] = make<SelectorBox>(this, u"ComboBox%1"_s.arg(i + 1));
    Label1 = makeLabel(this, 1);
    Memo1 = make<QPlainTextEdit>(this, u"Memo1"_s);
    Label9 = makeLabel(this, 9);
    Memo2 = make<QPlainTextEdit>(this, u"Memo2"_s);
    for (QPlainTextEdit *memo : {Memo1, Memo2})
        memo->setTabChangesFocus(true); // Tab moves on, as in the platform's memo
    SpeedButton1 = make<QToolButton>(this, u"SpeedButton1"_s);
    SpeedButton2 = make<QToolButton>(this, u"SpeedButton2"_s);
    SpeedButton3 = make<QToolButton>(this, u"SpeedButton3"_s);
    SpeedButton4 = make<QToolButton>(this, u"SpeedButton4"_s);
    SpeedButton5 = make<QToolButton>(this, u"SpeedButton5"_s);
    for (QToolButton *button :
         {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5}) {
        button->setAutoRaise(true);          // flat
        button->setFocusPolicy(Qt::NoFocus); // a speed button never takes the focus
    }
    Timer1 = make<QTimer>(this, u"Timer1"_s);

    // For screen readers: what each control is for. Their names are their hints
    // and prompts, set with them; the comment panel has none, so it is named here.
    Memo2->setAccessibleName(u"Komentář"_s);
    const std::pair<QWidget *, QString> descriptions[] = {
        {Image1, u"Obrázek, který nakreslil zvolený příkaz"_s},
        {Edit1, u"Zvolený příkaz se souřadnicemi X0, Y0, X1, Y1"_s},
        {Edit2, u"Zvolený příkaz s čísly nastavenými posuvníky"_s},
        {TrackBar2, u"Souřadnice X0, od 0 do 150"_s},
        {TrackBar3, u"Souřadnice Y0, od 0 do 300"_s},
        {TrackBar4, u"Souřadnice X1, od 0 do 150"_s},
        {TrackBar5, u"Souřadnice Y1, od 0 do 300"_s},
        {Memo1, u"Text úkolu a procedura grafika, která nakreslí obrázek"_s},
        {Memo2, u"Vysvětlení příkazu MoveTo"_s},
        {SpeedButton4, u"Vybere první příkaz"_s},
        {SpeedButton3, u"Vybere předchozí příkaz"_s},
        {SpeedButton5, u"Vybere následující příkaz"_s},
        {SpeedButton1, u"Tlačítko bez funkce"_s},
        {SpeedButton2, u"Tlačítko bez funkce"_s}};
    for (const auto &[control, description] : descriptions)
        control->setAccessibleDescription(description);
    for (int i = 0; i < lesson::SelectorCount; ++i)
        comboBoxes[std::size_t(i)]->setAccessibleDescription(
            i == 0 ? u"Grafický příkaz, který se nakreslí"_s
                   : u"Vlastnost, kterou nastaví příkaz v proceduře"_s);

    // Handlers wired in the form resource; SetUpControls wires the rest.
    connect(TrackBar2, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->setInterval(100);
    Timer1->start();

    QWidget *focusOrder[] = {Memo1,     Memo2,     Edit1,     TrackBar2,
                             TrackBar3, TrackBar4, TrackBar5, Edit2};
    for (std::size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);
    setTabOrder(Edit2, comboBoxes.front());
    for (std::size_t i = 0; i + 1 < comboBoxes.size(); ++i)
        setTabOrder(comboBoxes[i], comboBoxes[i + 1]);
    Memo1->setFocus();

    m_bannerFont = font();
    m_bannerFont.setStyleStrategy(
        QFont::NoAntialias); // crisp cells, like the platform's bitmap fonts
    m_bannerColor = palette().color(QPalette::WindowText); // the first cycle uses the font's colour
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    SetUpWindow();
    SetUpControls();
}

void TForm1::SetUpWindow()
{
    setWindowTitle(u"Tvarolab"_s);
    resize(FormWidth, FormHeight);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(FormWidth / 2, FormHeight / 2));

    BaseTop = 21;
    BaseLeft = 51;

    setBold(Label1, 12);
    Label1->setText(u"Váš úkol:"_s);
    placeLabel(Label1, BaseLeft + 460, BaseTop - 20);

    setBold(Label9);
    Label9->setText(u"Komentář:"_s);
    placeLabel(Label9, BaseLeft - 40, Label9->y());

    platform::Randomize();

    Memo1->setGeometry(BaseLeft + 460, BaseTop, 270, 425);

    // The button bar, left to right.
    const int buttonTop = 531;
    const std::pair<QToolButton *, int> buttonLefts[] = {{SpeedButton4, 205},
                                                         {SpeedButton3, 238},
                                                         {SpeedButton1, 271},
                                                         {SpeedButton2, 304},
                                                         {SpeedButton5, 337}};
    for (const auto &[button, left] : buttonLefts)
        button->setGeometry(left, buttonTop, 33, 33);

    // A glyph that cannot be loaded ends the set-up here.
    const std::pair<QToolButton *, QString> glyphs[] = {{SpeedButton4, u"Pocatek.bmp"_s},
                                                        {SpeedButton3, u"KrokZpet.bmp"_s},
                                                        {SpeedButton1, u"Spustit.bmp"_s},
                                                        {SpeedButton2, u"Zastavit.bmp"_s},
                                                        {SpeedButton5, u"KrokVpred.bmp"_s}};
    for (const auto &[button, fileName] : glyphs) {
        const QPixmap glyph = loadGlyph(fileName);
        button->setIcon(glyph);
        button->setIconSize(glyph.size());
    }

    const std::pair<QWidget *, QString> hints[] = {
        {SpeedButton5, u"Přechod na následující úlohu"_s},
        {SpeedButton4, u"Přechod na začátek"_s},
        {SpeedButton3, u"Přechod na předcházející úlohu"_s},
        {SpeedButton2, u"Nevyužito"_s},
        {SpeedButton1, u"Nevyužito"_s},
        {TrackBar2, u"Nastavení první x-ové souřadnice"_s},
        {TrackBar3, u"Nastavení první y-ové souřadnice"_s},
        {TrackBar4, u"Nastavení druhé x-ové souřadnice"_s},
        {TrackBar5, u"Nastavení druhé y-ové souřadnice"_s},
        {Edit1, u"Obecný tvar příkazu"_s},
        {Edit2, u"Konkrétní tvar příkazu"_s},
        {Image1, u"Grafická interpretace příkazů"_s},
        {Memo1, u"Popis úkolu a místo pro zobrazení grafické procedury"_s}};
    for (const auto &[control, hint] : hints)
        setHint(control, hint);

    Label9->move(Label9->x(), SpeedButton4->y() - 80);
    Memo2->setGeometry(BaseLeft - 40, Label9->y() + 20, 770, 59);
}

void TForm1::SetUpControls()
{
    Image1->setGeometry(BaseLeft - 40, BaseTop, 150, 425);
    m_lesson.canvas().Rectangle(0, 0, 150, 425);
    Image1->setImage(&m_lesson.canvas().image());

    setBold(Label3);
    Label3->setText(u"Grafické okno:"_s);
    placeLabel(Label3, 11, BaseTop - 16);
    Label3->show();

    Edit1->clear();
    Edit2->clear();
    setBackground(Edit1, 0xB4FFFF);
    const int editLeft = Image1->x() + Image1->width() + 10;
    const int editWidth = FormWidth - Memo1->width() - editLeft - 30;
    Edit1->setGeometry(editLeft, BaseTop, editWidth, Edit1->sizeHint().height());
    Edit2->setGeometry(editLeft, Edit1->y() + 22, editWidth, Edit2->sizeHint().height());

    setBold(Label2);
    colorHeading();
    Label2->setText(u"Příkazy programovacího jazyka Delphi:"_s);
    placeLabel(Label2, editLeft, Label3->y());
    Label2->show();

    const std::array<QSlider *, 4> trackBars{TrackBar2, TrackBar3, TrackBar4, TrackBar5};
    const int maxima[] = {150, 300, 150, 300};
    const int tickEvery[] = {10, 20, 10, 20};
    for (std::size_t i = 0; i < trackBars.size(); ++i) {
        trackBars[i]->setGeometry(editLeft + 50, Edit2->y() + 30 + 30 * int(i), 200, 33);
        trackBars[i]->setMaximum(maxima[i]);
        trackBars[i]->setTickInterval(tickEvery[i]);
    }
    for (QSlider *trackBar : {TrackBar3, TrackBar4, TrackBar5})
        connect(trackBar, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
    // Each of these moves a slider and so runs an update pass.
    const int startPositions[] = {10, 10, 140, 240};
    for (std::size_t i = 0; i < trackBars.size(); ++i)
        trackBars[i]->setValue(startPositions[i]);

    const std::array<QLabel *, 4> readouts{Label10, Label11, Label12, Label13};
    for (std::size_t i = 0; i < readouts.size(); ++i)
        placeLabel(readouts[i], 171, Edit2->y() + 35 + 30 * int(i));

    // Each selector's top relative to the previous one; ComboBox1 sits 40 below the last slider.
    const int selectorSteps[lesson::SelectorCount] = {40, 30, 22, 22, 30, 22, 30, 22, 22, 22};
    int top = TrackBar5->y();
    for (int i = 0; i < lesson::SelectorCount; ++i) {
        SelectorBox *box = comboBoxes[std::size_t(i)];
        const auto selector = lesson::Selector(i);
        top += selectorSteps[i];
        box->setGeometry(171, top, Edit1->width(), box->sizeHint().height());
        const QString prompt = lesson::promptOf(selector);
        box->setPrompt(prompt);
        setHint(box, prompt);
        connect(box, &SelectorBox::changed, this, &TForm1::TrackBar2Change);
        box->setItems(selector == lesson::Selector::FontName ? screenFontNames()
                                                             : lesson::itemTextsOf(selector));
    }

    const platform::TColor selectorColors[lesson::SelectorCount] = {
        0xB4FFFF, 0x8CC8C8, 0x8CC8C8, 0x8CC8C8, 0xA0DCDC,
        0xA0DCDC, 0xBEEBEB, 0xBEEBEB, 0xBEEBEB, 0xBEEBEB};
    for (int i = 0; i < lesson::SelectorCount; ++i)
        setBackground(comboBoxes[std::size_t(i)], selectorColors[i]);

    Label14->move(TrackBar2->x() + TrackBar2->width(), TrackBar2->y() + 20);
    Label15->move(TrackBar2->x() + TrackBar2->width(), TrackBar4->y() + 20);
    Label14->hide();
    Label15->hide();

    UpdateLesson();
}

void TForm1::TrackBar2Change()
{
    UpdateLesson();
}

void TForm1::UpdateLesson()
{
    lesson::Choices choices;
    choices.positions = {TrackBar2->value(), TrackBar3->value(), TrackBar4->value(),
                         TrackBar5->value()};
    for (std::size_t i = 0; i < comboBoxes.size(); ++i)
        choices.selections[i] = comboBoxes[i]->currentIndex();
    const SelectorBox *fontBox = ComboBox(7);
    choices.fontItemText = fontBox->itemText(fontBox->currentIndex());
    choices.edit2 = Edit2->text();

    const lesson::LessonView view = m_lesson.UpdateLesson(choices);

    const std::array<QLabel *, 4> readouts{Label10, Label11, Label12, Label13};
    for (std::size_t i = 0; i < readouts.size(); ++i) {
        setLabelText(readouts[i], view.coordinateLabels[i]);
    }
    for (auto [label, text] :
         {std::pair{Label14, &view.label14}, std::pair{Label15, &view.label15}}) {
        if (*text)
            setLabelText(label, **text);
        label->setVisible(view.lineLabelsVisible);
    }
    if (view.edit1)
        Edit1->setText(*view.edit1);
    if (view.edit2)
        Edit2->setText(*view.edit2);
    setMemoLines(Memo2, view.memo2.lines());
    setMemoLines(Memo1, view.memo1.lines());
    Image1->update();
    Q_EMIT lessonUpdated();
}

// Navigation: the selection changes by code (which runs no change handler), then one pass runs.
void TForm1::SpeedButton4Click()
{
    ComboBox(1)->setCurrentIndex(0);
    UpdateLesson();
}

void TForm1::SpeedButton3Click()
{
    SelectorBox *command = ComboBox(1);
    if (command->currentIndex() > 0)
        command->setCurrentIndex(command->currentIndex() - 1);
    UpdateLesson();
}

void TForm1::SpeedButton5Click()
{
    SelectorBox *command = ComboBox(1);
    if (command->currentIndex() < LastCommand)
        command->setCurrentIndex(command->currentIndex() + 1);
    UpdateLesson();
}

void TForm1::Timer1Timer()
{
    BannerStep();
}

void TForm1::BannerStep()
{
    const QString BannerText = u" Napsal tým Tvarolab"_s;
    m_bannerFont.setFamily(u"Courier New"_s);
    ++BannerPos;
    if (BannerPos > BannerText.size()) {
        BannerPos = 1;
        m_bannerColor = QColor(platform::Random(256), 0, 0);
    }

    // Client coordinates; the height is the window's outer height, frame included.
    const int x = 8 * BannerPos;
    const int y = frameGeometry().height() - 50;
    const QFontMetrics metrics(m_bannerFont);
    const QString character = BannerText.mid(BannerPos - 1, 1);
    const QRect cell(x, y, metrics.horizontalAdvance(character), metrics.height());

    // Qt paints a window only in its paint handler, so the cells are kept in a
    // strip of their own and shown from there, also after the window was covered.
    const QRect strip(0, y, 8 * (BannerText.size() + 1) + metrics.maxWidth(), metrics.height());
    if (m_bannerStrip != strip) {
        m_bannerStrip = strip;
        const qreal ratio = devicePixelRatioF(); // sharp on a high-density screen
        m_bannerCells = QImage(strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_bannerCells.setDevicePixelRatio(ratio);
        m_bannerCells.fill(Qt::transparent);
    }
    QPainter painter(&m_bannerCells);
    painter.translate(-strip.topLeft());
    painter.fillRect(cell, palette().color(QPalette::Window)); // the brush keeps the window colour
    painter.setFont(m_bannerFont);
    painter.setPen(m_bannerColor);
    painter.drawText(QPoint(x, y + metrics.ascent()), character);
    update(cell);
}

void TForm1::paintEvent(QPaintEvent *event)
{
    if (m_bannerCells.isNull() || !event->rect().intersects(m_bannerStrip))
        return;
    QPainter painter(this);
    painter.drawImage(m_bannerStrip.topLeft(), m_bannerCells);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitOuterSize();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitOuterSize(); // the window manager tells the frame's size only once it framed the window
}

// The desktop's colour scheme may change while the lesson runs.
void TForm1::changeEvent(QEvent *event)
{
    // Only once set-up has coloured the heading: a set-up cut short leaves it as it was.
    if (event->type() == QEvent::PaletteChange && Label2 &&
        Label2->testAttribute(Qt::WA_SetPalette))
        colorHeading();
    QWidget::changeEvent(event);
}

// The code's heading is the platform's blue, made light enough to read on a dark window.
void TForm1::colorHeading()
{
    QPalette heading = Label2->palette();
    heading.setColor(QPalette::WindowText, readableBlue(palette().color(QPalette::Window)));
    Label2->setPalette(heading);
}

void TForm1::fitOuterSize()
{
    fitToFrame(frameGeometry().size() - geometry().size());
}

void TForm1::fitToFrame(QSize frame)
{
    // The layout assumes an outer size of 800 x 600, frame included. A frame may have a title
    // bar and no side borders: any frame at all counts. Before the window is framed Qt reports
    // none, or less than none.
    if (m_outerSizeFitted || frame.width() < 0 || frame.height() < 0 || frame.isNull())
        return;
    m_outerSizeFitted = true;
    resize(QSize(FormWidth, FormHeight) - frame);
}

} // namespace window
