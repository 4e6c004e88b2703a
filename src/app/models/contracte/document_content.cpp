#include "models/contracte/document_content.h"

#include <QJsonValue>

namespace zentrix::contracte {

namespace {

const QString kTitlu = QStringLiteral("titlu");
const QString kContinut = QStringLiteral("continut");
const QString kModulId = QStringLiteral("modul_id");
const QString kSemnatari = QStringLiteral("_semnatari");
const QString kAplicaSemnatura = QStringLiteral("aplica_semnatura");
const QString kAplicaStampila = QStringLiteral("aplica_stampila");

bool onlyTrue(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

QString textOnly(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace

TextBlock::TextBlock(const QString &titlu, const QString &continut, const QJsonValue &modulId)
    : m_entry{{kTitlu, titlu}, {kContinut, continut}, {kModulId, modulId}}
{
}

TextBlock TextBlock::fromJson(const QJsonObject &entry)
{
    TextBlock block;
    block.m_entry = entry;
    return block;
}

QString TextBlock::titlu() const
{
    return textOnly(m_entry.value(kTitlu));
}

QString TextBlock::continut() const
{
    return textOnly(m_entry.value(kContinut));
}

void TextBlock::setContinut(const QString &text)
{
    m_entry.insert(kContinut, text);
}

Semnatari Semnatari::fromJson(const QJsonObject &entry)
{
    Semnatari s;
    for (auto it = entry.constBegin(); it != entry.constEnd(); ++it)
        if (it.value().isString())
            s.captions.insert(it.key(), it.value().toString());
    s.aplicaSemnatura = onlyTrue(entry.value(kAplicaSemnatura));
    s.aplicaStampila = onlyTrue(entry.value(kAplicaStampila));
    return s;
}

QJsonObject Semnatari::toJson() const
{
    QJsonObject entry{{kSemnatari, true}, {kAplicaSemnatura, aplicaSemnatura}, {kAplicaStampila, aplicaStampila}};
    for (auto it = captions.constBegin(); it != captions.constEnd(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

DocumentContent DocumentContent::fromJson(const QList<QJsonObject> &entries)
{
    DocumentContent content;
    for (const QJsonObject &entry : entries) {
        if (!content.semnatari && onlyTrue(entry.value(kSemnatari)))
            content.semnatari = Semnatari::fromJson(entry);
        else
            content.blocks << TextBlock::fromJson(entry);
    }
    return content;
}

QJsonArray DocumentContent::toJson() const
{
    QJsonArray list;
    for (const TextBlock &block : blocks)
        list.append(block.toJson());
    if (semnatari)
        list.append(semnatari->toJson());
    return list;
}

} // namespace zentrix::contracte
