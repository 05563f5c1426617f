#include "window/unit1.h"

#include "lesson/form.h"

#include "lesson/scheme.h"
#include "window/banner.h"
#include "window/imageview.h"
#include "window/projectexport.h"
#include "window/selectorbox.h"
#include "window/surface.h"
#include "window/texts.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace window {

namespace {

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

// Controls of one kind, numbered on from first in the order given.
template <typename Control>
void makeNumbered(QWidget *parent, const QString &kind, int first,
                  std::initializer_list<Control **> controls)
{
    for (Control **control : controls)
        *control = make<Control>(parent, kind + QString::number(first++));
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , m_lesson(&qtTextSystem())
{
    setObjectName(u"Form1"_s);
    setWindowIcon(QIcon(u":/tvarolab.png"_s));
    QFont windowFont(u"Tahoma"_s);
    windowFont.setPixelSize(11);
    setFont(windowFont);

    Image1 = make<ImageView>(this, u"Image1"_s);
    Label3 = makeLabel(this, 3);
    Label2 = makeLabel(this, 2);
    makeNumbered(this, u"Edit"_s, 1, {&Edit1, &Edit2});
    makeNumbered(this, u"TrackBar"_s, 2, {&TrackBar2, &TrackBar3, &TrackBar4, &TrackBar5});
    makeNumbered(this, u"Label"_s, 10,
                 {&Label10, &Label11, &Label12, &Label13, &Label14, &Label15});
    for (int i = 0; i < lesson::SelectorCount; ++i)
        comboBoxes[std::size_t(i)] = make<SelectorBox>(this, u"ComboBox%1"_s.arg(i + 1));
    Label1 = makeLabel(this, 1);
    Memo1 = make<QPlainTextEdit>(this, u"Memo1"_s);
    Label9 = makeLabel(this, 9);
    Memo2 = make<QPlainTextEdit>(this, u"Memo2"_s);
    makeNumbered(this, u"SpeedButton"_s, 1,
                 {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5});
    Timer1 = make<QTimer>(this, u"Timer1"_s);
    m_banner = new CreditBanner(this);

    // The kinds of control as the platform has them. For screen readers, what each control is
    // for: their names are their hints and prompts, set with them in set-up.
    const auto sliders = sliderWidgets();
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        sliders[i].trackBar->setOrientation(Qt::Horizontal);
        sliders[i].trackBar->setTickPosition(QSlider::TicksBelow);
        sliders[i].trackBar->setAccessibleDescription(qtext(lesson::sliderRows[i].description));
    }
    const auto buttons = barButtonWidgets();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setAutoRaise(true);          // flat
        buttons[i]->setFocusPolicy(Qt::NoFocus); // a speed button never takes the focus
        buttons[i]->setAccessibleDescription(qtext(lesson::barButtons[i].description));
    }
    for (QPlainTextEdit *memo : {Memo1, Memo2})
        memo->setTabChangesFocus(true); // Tab moves on, as in the platform's memo
    // The listing as the lesson wrote it, whatever the student has typed into the memo since.
    addProjectExport(Memo1, [this] { return m_lesson.listing().lines(); });
    const auto hinted = hintedWidgets();
    for (std::size_t i = 0; i < hinted.size(); ++i)
        hinted[i]->setAccessibleDescription(qtext(lesson::hintedRows[i].description));
    Memo2->setAccessibleName(qtext(lesson::CommentPanelName)); // the comment panel has no hint
    Memo2->setAccessibleDescription(qtext(lesson::CommentPanelDescription));
    for (int i = 0; i < lesson::SelectorCount; ++i)
        comboBoxes[std::size_t(i)]->setAccessibleDescription(
            i == int(lesson::Selector::Command) ? qtext(lesson::CommandSelectorDescription)
                                                : qtext(lesson::PropertySelectorDescription));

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
    // Last, so that the keyboard reaches the picture's menu without changing the lesson's order.
    setTabOrder(comboBoxes.back(), Image1);
    Memo1->setFocus();
}

TForm1::~TForm1() = default;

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
    const platform::TColor window = fromQRgb(palette().color(QPalette::Window).rgb());
    heading.setColor(QPalette::WindowText, QColor::fromRgb(toQRgb(lesson::readableBlue(window))));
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
