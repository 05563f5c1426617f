// The window's side of the update pass: the controls read into the engine's snapshot and its
// view written back. Then the handlers that run it, and the banner's timer.

#include "window/unit1.h"

#include "lesson/aids.h"
#include "window/banner.h"
#include "window/imageview.h"
#include "window/memo.h"
#include "window/selectorbox.h"
#include "window/texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

namespace window {

namespace {

void setLabelText(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    label->adjustSize(); // labels size themselves to their text
}

} // namespace

void TForm1::TrackBar2Change()
{
    UpdateLesson();
}

void TForm1::UpdateLesson()
{
    const auto coordinates = sliderWidgets();
    lesson::Choices choices;
    for (std::size_t i = 0; i < coordinates.size(); ++i)
        choices.positions[i] = coordinates[i].trackBar->value();
    for (std::size_t i = 0; i < comboBoxes.size(); ++i)
        choices.selections[i] = comboBoxes[i]->currentIndex();
    const SelectorBox *fontBox = selectorBox(lesson::Selector::FontName);
    choices.fontItemText = u16(fontBox->itemText(fontBox->currentIndex()));
    choices.edit2 = u16(Edit2->text());

    const lesson::LessonView view = m_lesson.UpdateLesson(choices);

    for (std::size_t i = 0; i < coordinates.size(); ++i)
        setLabelText(coordinates[i].readout, qtext(view.coordinateLabels[i]));
    for (auto [label, text] :
         {std::pair{Label14, &view.label14}, std::pair{Label15, &view.label15}}) {
        if (*text)
            setLabelText(label, qtext(**text));
        label->setVisible(view.lineLabelsVisible);
    }
    if (view.edit1)
        Edit1->setText(qtext(*view.edit1));
    if (view.edit2)
        Edit2->setText(qtext(*view.edit2));
    setMemoLines(Memo2, qtexts(view.memo2.lines()));
    setMemoLines(Memo1, qtexts(view.memo1.lines()));
    const std::optional<std::u16string> emptyReason = lesson::emptyReason(m_lesson);
    Image1->setAids(lesson::overlayOf(m_lesson), emptyReason ? qtext(*emptyReason) : QString(),
                    qtext(lesson::pictureDescription(m_lesson)));
    Q_EMIT lessonUpdated();
}

// Navigation: the selection changes by code (which runs no change handler), then one pass runs.
void TForm1::navigate(lesson::Step step)
{
    SelectorBox *command = selectorBox(lesson::Selector::Command);
    // Set only when it changes: setting -1 again would blank the prompt the selector shows.
    if (const int next = lesson::navigate(command->currentIndex(), step);
        next != command->currentIndex())
        command->setCurrentIndex(next);
    UpdateLesson();
}

void TForm1::SpeedButton4Click()
{
    navigate(lesson::Step::ToStart);
}

void TForm1::SpeedButton3Click()
{
    navigate(lesson::Step::Back);
}

void TForm1::SpeedButton5Click()
{
    navigate(lesson::Step::Forward);
}

void TForm1::Timer1Timer()
{
    // Client coordinates, 50 above the bottom of the outer window, frame included.
    m_banner->BannerStep(frameGeometry().height() - 50);
}

} // namespace window
