#pragma once

// The engine's texts, 16-bit Unicode as Qt's, handed across without transcoding.

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace window {

inline QString qtext(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

template <typename Text> QStringList qtexts(const std::vector<Text> &texts)
{
    QStringList list;
    list.reserve(qsizetype(texts.size()));
    for (const Text &text : texts)
        list.append(qtext(text));
    return list;
}

inline std::u16string u16(const QString &text)
{
    return text.toStdU16String();
}

} // namespace window
