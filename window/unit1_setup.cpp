// FormCreate's set-up: the lesson's steps in the lesson's order, each performed on this window's
// controls; a glyph that cannot be loaded ends the set-up where it stands.

#include "window/unit1.h"

#include "lesson/form.h"
#include "native/bitmapfile.h"
#include "platform/random.h"
#include "window/glyph.h"
#include "window/imageview.h"
#include "window/selectorbox.h"
#include "window/surface.h"
#include "window/texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace window {

namespace {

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

std::array<QToolButton *, lesson::BarButtonCount> TForm1::barButtonWidgets() const
{
    return {SpeedButton4, SpeedButton3, SpeedButton1, SpeedButton2, SpeedButton5};
}

std::array<TForm1::SliderWidgets, 4> TForm1::sliderWidgets() const
{
    return {
        {{TrackBar2, Label10}, {TrackBar3, Label11}, {TrackBar4, Label12}, {TrackBar5, Label13}}};
}

std::array<QWidget *, 4> TForm1::hintedWidgets() const
{
    return {Edit1, Edit2, Image1, Memo1};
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
    std::exception_ptr failure;
    lesson::runSetUp([&](const lesson::SetUpAction &action) {
        try {
            performSetUp(action);
            return true;
        } catch (const native::EFOpenError &) { // a glyph; the caller reports it
            failure = std::current_exception();
            return false;
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

void TForm1::performSetUp(const lesson::SetUpAction &action)
{
    using lesson::BaseLeft, lesson::BaseTop;
    switch (action.step) {
    case lesson::SetUpStep::WindowFrame:
        setWindowTitle(qtext(lesson::WindowCaption));
        resize(FormWidth, FormHeight);
        if (const QScreen *screen = this->screen())
            move(placeOnScreen(screen->availableGeometry(), QSize(FormWidth, FormHeight)));
        break;
    case lesson::SetUpStep::Headings:
        setBold(Label1, lesson::TaskHeadingPoints);
        Label1->setText(qtext(lesson::TaskHeading));
        placeLabel(Label1, BaseLeft + 460, BaseTop - 20);
        setBold(Label9);
        Label9->setText(qtext(lesson::CommentHeading));
        placeLabel(Label9, BaseLeft - 40, Label9->y());
        break;
    case lesson::SetUpStep::Randomize:
        platform::Randomize();
        break;
    case lesson::SetUpStep::TaskPanel:
        Memo1->setGeometry(BaseLeft + 460, BaseTop, 270, 425);
        break;
    case lesson::SetUpStep::ButtonPlaces: {
        const auto buttons = barButtonWidgets();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setGeometry(lesson::barButtons[i].left, lesson::ButtonTop,
                                    lesson::ButtonSide, lesson::ButtonSide);
        break;
    }
    case lesson::SetUpStep::ButtonGlyph: {
        const auto index = std::size_t(action.button);
        // throws when the file cannot be loaded
        const QPixmap glyph = loadGlyph(qtext(lesson::barButtons.at(index).glyph));
        QToolButton *button = barButtonWidgets().at(index);
        button->setIcon(glyph);
        button->setIconSize(glyph.size());
        break;
    }
    case lesson::SetUpStep::Hints: {
        const auto buttons = barButtonWidgets();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            setHint(buttons[i], qtext(lesson::barButtons[i].hint));
        const auto sliders = sliderWidgets();
        for (std::size_t i = 0; i < sliders.size(); ++i)
            setHint(sliders[i].trackBar, qtext(lesson::sliderRows[i].hint));
        const auto hinted = hintedWidgets();
        for (std::size_t i = 0; i < hinted.size(); ++i)
            setHint(hinted[i], qtext(lesson::hintedRows[i].hint));
        break;
    }
    case lesson::SetUpStep::CommentPanel:
        Label9->move(Label9->x(), SpeedButton4->y() - 80);
        Memo2->setGeometry(BaseLeft - 40, Label9->y() + 20, 770, 59);
        break;
    case lesson::SetUpStep::DrawingArea:
        Image1->setGeometry(BaseLeft - 40, BaseTop, 150, 425);
        m_lesson.clearDrawingArea();
        m_picture = imageOver(m_lesson.canvas().bitmap());
        Image1->setImage(&m_picture);
        setBold(Label3);
        Label3->setText(qtext(lesson::DrawingHeading));
        placeLabel(Label3, Image1->x(), BaseTop - 16);
        Label3->show();
        break;
    case lesson::SetUpStep::CommandFields:
        Edit1->clear();
        Edit2->clear();
        setBackground(Edit1, lesson::CommandBackground);
        Edit1->setGeometry(commandLeft(), BaseTop, commandWidth(), Edit1->sizeHint().height());
        Edit2->setGeometry(commandLeft(), Edit1->y() + 22, commandWidth(),
                           Edit2->sizeHint().height());
        setBold(Label2);
        colorHeading();
        Label2->setText(qtext(lesson::CommandHeading));
        placeLabel(Label2, commandLeft(), Label3->y());
        Label2->show();
        break;
    case lesson::SetUpStep::Sliders: {
        // One row each, 30 apart below Edit2; the readouts sit at the column's left, level with
        // their slider's middle.
        const auto rows = sliderWidgets();
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].trackBar->setGeometry(commandLeft() + 50, Edit2->y() + 30 + 30 * int(i), 200,
                                          33);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].trackBar->setMaximum(lesson::sliderRows[i].maximum);
            rows[i].trackBar->setTickInterval(lesson::sliderRows[i].tickEvery);
            rows[i].trackBar->setPageStep(lesson::SliderPageStep);
        }
        for (const SliderWidgets &row : rows)
            if (row.trackBar != TrackBar2) // whose handler the form resource wired
                connect(row.trackBar, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].trackBar->setValue(lesson::sliderRows[i].start); // runs an update pass
        for (std::size_t i = 0; i < rows.size(); ++i)
            placeLabel(rows[i].readout, commandLeft(), Edit2->y() + 35 + 30 * int(i));
        break;
    }
    case lesson::SetUpStep::Selectors: {
        int top = TrackBar5->y();
        for (std::size_t i = 0; i < comboBoxes.size(); ++i) {
            SelectorBox *box = comboBoxes[i];
            const auto selector = lesson::Selector(i);
            top += lesson::selectorRows[i].step;
            box->setGeometry(commandLeft(), top, commandWidth(), box->sizeHint().height());
            const QString prompt = qtext(lesson::promptOf(selector));
            box->setPrompt(prompt);
            setHint(box, prompt);
            connect(box, &SelectorBox::changed, this, &TForm1::TrackBar2Change);
            box->setItems(selector == lesson::Selector::FontName
                              ? qtexts(m_lesson.fontItemTexts())
                              : qtexts(lesson::itemTextsOf(selector)));
        }
        for (std::size_t i = 0; i < comboBoxes.size(); ++i)
            setBackground(comboBoxes[i], lesson::selectorRows[i].background);
        break;
    }
    case lesson::SetUpStep::LineReadouts:
        // The line command's readouts, right of the X0 and X1 sliders.
        for (const auto &[label, trackBar] :
             {std::pair{Label14, TrackBar2}, std::pair{Label15, TrackBar4}}) {
            label->move(trackBar->x() + trackBar->width(), trackBar->y() + 20);
            label->hide();
        }
        break;
    case lesson::SetUpStep::FirstPass:
        UpdateLesson();
        break;
    }
}

int TForm1::commandLeft() const
{
    // The command column: the edit fields, the readouts and the selectors start right of the
    // drawing area and end short of the task panel.
    return Image1->x() + Image1->width() + 10;
}

int TForm1::commandWidth() const
{
    return FormWidth - Memo1->width() - commandLeft() - 30;
}

} // namespace window
