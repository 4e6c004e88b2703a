#include "models/contracte/record_labels.h"

namespace zentrix::contracte {

const QList<QPair<QString, QString>> &tipDocumentLabels()
{
    static const QList<QPair<QString, QString>> labels = {
        {QStringLiteral("contract"), QStringLiteral("Contract")},
        {QStringLiteral("adeverinta"), QStringLiteral("Adeverință")},
        {QStringLiteral("cerere"), QStringLiteral("Cerere")},
        {QStringLiteral("decizie"), QStringLiteral("Decizie")},
        {QStringLiteral("proces_verbal"), QStringLiteral("Proces-verbal")},
        {QStringLiteral("act_aditional"), QStringLiteral("Act adițional")},
        {QStringLiteral("declaratie"), QStringLiteral("Declarație")},
        {QStringLiteral("anexa"), QStringLiteral("Anexă")},
        {QStringLiteral("fisa_post"), QStringLiteral("Fișă post")},
        {QStringLiteral("conventie"), QStringLiteral("Convenție")},
        {QStringLiteral("nota_interna"), QStringLiteral("Notă internă")},
        {QStringLiteral("raport"), QStringLiteral("Raport")},
        {QStringLiteral("adresa"), QStringLiteral("Adresă")},
        {QStringLiteral("instiintare"), QStringLiteral("Înștiințare")},
        {QStringLiteral("borderou"), QStringLiteral("Borderou")},
        {QStringLiteral("catalog"), QStringLiteral("Catalog")},
        {QStringLiteral("regulament"), QStringLiteral("Regulament")},
        {QStringLiteral("alt_document"), QStringLiteral("Alt document")},
    };
    return labels;
}

QString tipDocumentLabel(const QString &key)
{
    for (const auto &entry : tipDocumentLabels())
        if (entry.first == key)
            return entry.second;
    return key;
}

QStringList statuses(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Contract:
        return {QStringLiteral("draft"), QStringLiteral("activ"), QStringLiteral("expirat"),
                QStringLiteral("reziliat"), QStringLiteral("suspendat")};
    case RecordKind::Adresa:
        return {QStringLiteral("draft"), QStringLiteral("trimisa"), QStringLiteral("arhivata")};
    case RecordKind::ProcesVerbal:
        return {QStringLiteral("draft"), QStringLiteral("finalizat"), QStringLiteral("trimis")};
    case RecordKind::DocumentMeu:
        return {QStringLiteral("draft"), QStringLiteral("finalizat")};
    }
    return {};
}

Tone statusTone(RecordKind kind, const QString &status)
{
    if (status == QLatin1String("draft"))
        return Tone::Orange;
    switch (kind) {
    case RecordKind::Contract:
        if (status == QLatin1String("activ"))
            return Tone::Green;
        if (status == QLatin1String("expirat"))
            return Tone::Red;
        if (status == QLatin1String("suspendat"))
            return Tone::Amber;
        return Tone::Grey;
    case RecordKind::Adresa:
        return status == QLatin1String("trimisa") ? Tone::Green : Tone::Grey;
    case RecordKind::ProcesVerbal:
        if (status == QLatin1String("finalizat"))
            return Tone::Green;
        return status == QLatin1String("trimis") ? Tone::Blue : Tone::Grey;
    case RecordKind::DocumentMeu:
        return status == QLatin1String("finalizat") ? Tone::Green : Tone::Grey;
    }
    return Tone::Grey;
}

const QStringList &extensiiAcceptate()
{
    static const QStringList list = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("pdf"),
                                     QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("rtf"),
                                     QStringLiteral("odt"), QStringLiteral("txt")};
    return list;
}

Tone fileBadgeTone(const QString &extension)
{
    const QString e = extension.toLower();
    if (e == QLatin1String("pdf"))
        return Tone::Red;
    if (e == QLatin1String("doc"))
        return Tone::Blue;
    if (e == QLatin1String("docx"))
        return Tone::DarkBlue;
    if (e == QLatin1String("xls"))
        return Tone::Green;
    if (e == QLatin1String("xlsx"))
        return Tone::DarkGreen;
    return Tone::Grey;
}

QString formatFileSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

QString fileExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return name.mid(dot + 1).toLower();
}

QString numeLuna(int luna)
{
    static const char *const names[] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",      "Iunie",
                                        "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
    if (luna < 1 || luna > 12)
        return QString();
    return QString::fromLatin1(names[luna - 1]);
}

} // namespace zentrix::contracte
