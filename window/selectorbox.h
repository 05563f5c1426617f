#pragma once

#include <QComboBox>

namespace window {

// A drop-down selector that behaves like the platform's editable combo box:
// the edit text is exactly what the student typed (no inline completion, no
// new items on Enter, no matching on focus loss), and editing the text while
// the list is closed drops the selection. `changed` fires on a pick by the
// student and on an edit, never when code sets the index.
class SelectorBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SelectorBox(QWidget *parent = nullptr);

    // Adds the items and keeps nothing selected, unlike QComboBox::addItems on an empty box.
    void setItems(const QStringList &items);
    // Sets the edit text without selecting anything.
    void setPrompt(const QString &text);

    // Opens the list, wide enough to show every item whole.
    void showPopup() override;

Q_SIGNALS:
    void changed();

private:
    void dropSelectionOnEdit();
    void fitPopupToItems();
};

} // namespace window
