#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace zentrix {

// What a list's search looks in for one row: the row's texts, lower-cased
// once when the rows load, so that a typed query only compares. The query is
// the typed text trimmed and lower-cased (queryOf); it finds a row when it
// occurs within one of the row's texts, and an empty query finds every row.
//
// The texts are kept in one string, each after a NUL, so a row costs one
// allocation and one search; a query never spans two texts (a text that
// holds a NUL itself keeps its texts apart instead).
class SearchTexts {
public:
    SearchTexts() = default;
    // The texts, each lower-cased, and texts kept as they are (a query,
    // lower-cased, never finds their upper-case letters).
    explicit SearchTexts(std::initializer_list<QString> texts, std::initializer_list<QString> keptAsIs = {});

    // The query of a typed text: trimmed and lower-cased.
    static QString queryOf(const QString &typed);
    // Whether query (from queryOf) occurs within one of the texts.
    bool matches(const QString &query) const;

private:
    void append(const QString &text);
    void appendLowered(const QString &text);

    QString m_joined;
    // Only when a text holds a NUL: every text apart.
    QStringList m_apart;
};

} // namespace zentrix
