#include "widgets/action_words.h"

#include "widgets/accessible_marks.h"

#include <QTextDocumentFragment>

namespace zentrix {

QString pressWords(const QString &toolTip, const QString &description, const QString &name)
{
    for (QString words : {toolTip, description, name}) {
        if (Qt::mightBeRichText(words))
            words = QTextDocumentFragment::fromHtml(words).toPlainText();
        words = spokenWords(words.simplified());
        if (!words.isEmpty())
            return words;
    }
    return {};
}

QString toggleWords(ToggleKind kind, bool on)
{
    switch (kind) {
    case ToggleKind::Choice:
        return QStringLiteral("Alege");
    case ToggleKind::Tab:
        return QStringLiteral("Deschide fila");
    case ToggleKind::Tick:
        return on ? QStringLiteral("Debifează") : QStringLiteral("Bifează");
    case ToggleKind::Switch:
        return on ? QStringLiteral("Dezactivează") : QStringLiteral("Activează");
    case ToggleKind::Select:
        return on ? QStringLiteral("Deselectează") : QStringLiteral("Selectează");
    }
    return {};
}

QString foldWords(bool open)
{
    return open ? QStringLiteral("Restrânge") : QStringLiteral("Extinde");
}

} // namespace zentrix
