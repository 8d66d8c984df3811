#pragma once

#include "features/article/body/VZTEmbed.h"

#include <functional>

/// What the parsers share.
namespace vzt::body {

/// Walks through a text from one marked block to the next, without copying what lies ahead.
class Cutter {
public:
    struct Cut {
        /// Without stray closing markers.
        QString before;
        /// From the opening marker through the closing one.
        QString block;
    };

    Cutter(QString text, QStringView opening, QStringView closing);

    /// Nothing when no whole block is left.
    std::optional<Cut> next();
    /// Puts text back before what is left. It is to be no longer than the last block.
    void unread(QStringView text);
    /// What is left after the last block, without the closing markers that precede an opening one.
    QString rest() const;

private:
    QString m_text;
    QStringView m_opening;
    QStringView m_closing;
    qsizetype m_position = 0;
};

/// Replaces each text segment by what `cut` appends for its HTML.
VZTEmbeds cutTexts(const VZTEmbeds& embeds, const std::function<void(const QString& html, VZTEmbeds& out)>& cut);

void addText(VZTEmbeds& out, const QString& html);
void addTextUnlessEmpty(VZTEmbeds& out, const QString& html);

QString without(QStringView text, QStringView marker, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// The first attribute of that name in some markup; null without one.
QString sourceIn(const QString& html);
QString widthIn(const QString& html);
QString heightIn(const QString& html);

} // namespace vzt::body
