// FormCreate's set-up: where every control goes, what it shows and says. Each routine keeps the
// order of its steps; a glyph that cannot be loaded ends the set-up where it stands.

#include "window/unit1.h"

#include "platform/random.h"
#include "window/glyph.h"
#include "window/imageview.h"
#include "window/selectorbox.h"
#include "window/surface.h"
#include "window/texts.h"
#include "window/typefaces.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace window {

namespace {

// The button bar's row.
constexpr int ButtonTop = 531;
constexpr int ButtonSide = 33;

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
        palette.setColor(role, QColor::fromRgb(toQRgb(color)));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor::fromRgb(toQRgb(platform::clBlack)));
    control->setPalette(palette);
}

// pointSize 0 keeps the window font's size.
void setBold(QWidget *control, int pointSize = 0)
{
    QFont font = control->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPixelSize(platform::pixelsOfPoints(pointSize));
    control->setFont(font);
}

void placeLabel(QLabel *label, int left, int top)
{
    label->adjustSize(); // labels size themselves to their text
    label->move(left, top);
}

} // namespace

std::array<TForm1::BarButton, 5> TForm1::buttonBar() const
{
    return {{
        {SpeedButton4, 205, u"Pocatek.bmp"_s, u"Přechod na začátek"_s, u"Vybere první příkaz"_s},
        {SpeedButton3, 238, u"KrokZpet.bmp"_s, u"Přechod na předcházející úlohu"_s,
         u"Vybere předchozí příkaz"_s},
        {SpeedButton1, 271, u"Spustit.bmp"_s, u"Nevyužito"_s, u"Tlačítko bez funkce"_s},
        {SpeedButton2, 304, u"Zastavit.bmp"_s, u"Nevyužito"_s, u"Tlačítko bez funkce"_s},
        {SpeedButton5, 337, u"KrokVpred.bmp"_s, u"Přechod na následující úlohu"_s,
         u"Vybere následující příkaz"_s},
    }};
}

std::array<TForm1::Slider, 4> TForm1::sliders() const
{
    return {{
        {TrackBar2, Label10, 150, 10, 10, u"Nastavení první x-ové souřadnice"_s,
         u"Souřadnice X0, od 0 do 150"_s},
        {TrackBar3, Label11, 300, 20, 10, u"Nastavení první y-ové souřadnice"_s,
         u"Souřadnice Y0, od 0 do 300"_s},
        {TrackBar4, Label12, 150, 10, 140, u"Nastavení druhé x-ové souřadnice"_s,
         u"Souřadnice X1, od 0 do 150"_s},
        {TrackBar5, Label13, 300, 20, 240, u"Nastavení druhé y-ové souřadnice"_s,
         u"Souřadnice Y1, od 0 do 300"_s},
    }};
}

std::array<TForm1::HintedControl, 4> TForm1::hintedControls() const
{
    return {{
        {Edit1, u"Obecný tvar příkazu"_s, u"Zvolený příkaz se souřadnicemi X0, Y0, X1, Y1"_s},
        {Edit2, u"Konkrétní tvar příkazu"_s, u"Zvolený příkaz s čísly nastavenými posuvníky"_s},
        {Image1, u"Grafická interpretace příkazů"_s, u"Obrázek, který nakreslil zvolený příkaz"_s},
        {Memo1, u"Popis úkolu a místo pro zobrazení grafické procedury"_s,
         u"Text úkolu a procedura grafika, která nakreslí obrázek"_s},
    }};
}

QPoint TForm1::placeOnScreen(const QRect &available, QSize outer)
{
    // Centred on the area's middle pixel. A window larger than the area (a projector at a large
    // scale factor) keeps its top-left corner on it, so that the title bar stays on the screen
    // to move and close it by.
    const QPoint centred = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
    return QPoint(std::max(centred.x(), available.left()), std::max(centred.y(), available.top()));
}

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
        move(placeOnScreen(screen->availableGeometry(), QSize(FormWidth, FormHeight)));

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

    const auto bar = buttonBar();
    for (const BarButton &row : bar)
        row.button->setGeometry(row.left, ButtonTop, ButtonSide, ButtonSide);
    for (const BarButton &row : bar) {
        const QPixmap glyph = loadGlyph(row.glyph); // throws when the file cannot be loaded
        row.button->setIcon(glyph);
        row.button->setIconSize(glyph.size());
    }

    for (const BarButton &row : bar)
        setHint(row.button, row.hint);
    for (const Slider &row : sliders())
        setHint(row.trackBar, row.hint);
    for (const HintedControl &row : hintedControls())
        setHint(row.control, row.hint);

    Label9->move(Label9->x(), SpeedButton4->y() - 80);
    Memo2->setGeometry(BaseLeft - 40, Label9->y() + 20, 770, 59);
}

void TForm1::SetUpControls()
{
    Image1->setGeometry(BaseLeft - 40, BaseTop, 150, 425);
    m_lesson.clearDrawingArea();
    m_picture = imageOver(m_lesson.canvas().bitmap());
    Image1->setImage(&m_picture);

    setBold(Label3);
    Label3->setText(u"Grafické okno:"_s);
    placeLabel(Label3, Image1->x(), BaseTop - 16);
    Label3->show();

    // The command column: the edit fields, the readouts and the selectors start right of the
    // drawing area and end short of the task panel.
    const int commandLeft = Image1->x() + Image1->width() + 10;
    const int commandWidth = FormWidth - Memo1->width() - commandLeft - 30;
    Edit1->clear();
    Edit2->clear();
    setBackground(Edit1, 0xB4FFFF);
    Edit1->setGeometry(commandLeft, BaseTop, commandWidth, Edit1->sizeHint().height());
    Edit2->setGeometry(commandLeft, Edit1->y() + 22, commandWidth, Edit2->sizeHint().height());

    setBold(Label2);
    colorHeading();
    Label2->setText(u"Příkazy programovacího jazyka Delphi:"_s);
    placeLabel(Label2, commandLeft, Label3->y());
    Label2->show();

    // One row each, 30 apart below Edit2; the readouts sit at the column's left, level with
    // their slider's middle.
    const auto rows = sliders();
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].trackBar->setGeometry(commandLeft + 50, Edit2->y() + 30 + 30 * int(i), 200, 33);
    for (const Slider &row : rows) {
        row.trackBar->setMaximum(row.maximum);
        row.trackBar->setTickInterval(row.tickEvery);
    }
    for (const Slider &row : rows)
        if (row.trackBar != TrackBar2) // whose handler the form resource wired
            connect(row.trackBar, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
    for (const Slider &row : rows)
        row.trackBar->setValue(row.start); // runs an update pass, with every selector empty
    for (std::size_t i = 0; i < rows.size(); ++i)
        placeLabel(rows[i].readout, commandLeft, Edit2->y() + 35 + 30 * int(i));

    // Each selector's top relative to the one before (ComboBox1's to the last slider), and the
    // background of its group: command, pen, brush, font.
    const struct
    {
        int step;
        platform::TColor background;
    } selectorRows[] = {{40, 0xB4FFFF}, {30, 0x8CC8C8}, {22, 0x8CC8C8}, {22, 0x8CC8C8},
                        {30, 0xA0DCDC}, {22, 0xA0DCDC}, {30, 0xBEEBEB}, {22, 0xBEEBEB},
                        {22, 0xBEEBEB}, {22, 0xBEEBEB}};
    static_assert(std::size(selectorRows) == lesson::SelectorCount);
    int top = TrackBar5->y();
    for (std::size_t i = 0; i < comboBoxes.size(); ++i) {
        SelectorBox *box = comboBoxes[i];
        const auto selector = lesson::Selector(i);
        top += selectorRows[i].step;
        box->setGeometry(commandLeft, top, commandWidth, box->sizeHint().height());
        const QString prompt = qtext(lesson::promptOf(selector));
        box->setPrompt(prompt);
        setHint(box, prompt);
        connect(box, &SelectorBox::changed, this, &TForm1::TrackBar2Change);
        box->setItems(selector == lesson::Selector::FontName
                          ? screenFontNames()
                          : qtexts(lesson::itemTextsOf(selector)));
    }
    for (std::size_t i = 0; i < comboBoxes.size(); ++i)
        setBackground(comboBoxes[i], selectorRows[i].background);

    // The line command's readouts, right of the X0 and X1 sliders.
    for (const auto &[label, trackBar] :
         {std::pair{Label14, TrackBar2}, std::pair{Label15, TrackBar4}}) {
        label->move(trackBar->x() + trackBar->width(), trackBar->y() + 20);
        label->hide();
    }

    UpdateLesson();
}

} // namespace window
