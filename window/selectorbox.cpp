#include "window/selectorbox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace window {

SelectorBox::SelectorBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);

    // QComboBox matches the typed text against the items on Enter and on focus
    // loss; the platform's selector does neither, so cut those connections.
    QLineEdit *edit = lineEdit();
    disconnect(edit, &QLineEdit::returnPressed, nullptr, nullptr);
    disconnect(edit, &QLineEdit::editingFinished, nullptr, nullptr);

    connect(edit, &QLineEdit::textEdited, this, &SelectorBox::dropSelectionOnEdit);
    connect(this, &QComboBox::activated, this, &SelectorBox::changed);
    // A chosen item is read from its start (its number and label), not scrolled to its end.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            lineEdit()->home(false);
    });
}

void SelectorBox::setItems(const QStringList &items)
{
    const QString text = currentText();
    addItems(items);
    setCurrentIndex(-1);
    setEditText(text);
}

void SelectorBox::showPopup()
{
    // Measured here rather than when filled: asking for the list view creates
    // the whole popup, which start-up need not pay for ten lists.
    fitPopupToItems();
    QComboBox::showPopup();
}

void SelectorBox::setPrompt(const QString &text)
{
    setCurrentIndex(-1);
    setEditText(text);
}

void SelectorBox::dropSelectionOnEdit()
{
    if (currentIndex() != -1) {
        // Setting the index to -1 empties the edit field; put back what the student typed.
        QLineEdit *edit = lineEdit();
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        {
            const QSignalBlocker blocker(edit);
            setCurrentIndex(-1);
            edit->setText(text);
            edit->setCursorPosition(cursor);
        }
    }
    Q_EMIT changed();
}

void SelectorBox::fitPopupToItems()
{
    // The items are statements the student must read whole.
    const QFontMetrics metrics(view()->font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const int frame = 2 * view()->frameWidth() + 16;
    view()->setMinimumWidth(widest + frame + view()->verticalScrollBar()->sizeHint().width());
}

} // namespace window
