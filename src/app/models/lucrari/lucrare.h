#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

// A data-collection work posted to the school: its summary in the works
// list, the columns its structure defines, its value lists and the rows the
// school fills in.
namespace zentrix::lucrari {

// --- the works list ------------------------------------------------------------

// Blocked flag of a work: missing is not blocked; a boolean is its own
// value; a number blocks when it equals 1; a text when it is "1" or, in any
// letter case, "true".
bool esteBlocat(const QJsonValue &blocat);

// A work as the works list shows it (`lucrari`'s data.lucrari).
struct LucrareRezumat {
    // `id_lucrari0`; none when missing or not a number.
    std::optional<int> id;
    QString titlu; // `lucrare`
    QString data;  // `data`, the text as sent
    QString mesaj; // `mesaj`
    QString autor; // `autor`
    bool blocat = false; // `blocat`, read by esteBlocat

    // The id, 0 when the work has none.
    int idSauZero() const { return id.value_or(0); }

    static LucrareRezumat fromJson(const QJsonObject &json);
};

// --- the structure ---------------------------------------------------------------

// Highest column number a structure may define ("D1" … "D150").
constexpr int kMaxColoane = 150;

// What a column holds, from its type text ("T" + i).
enum class TipColoana { text, numeric, cnp, data, lista, contBancar };

// The type text compared in lower case: "numeric", "cnp",
// "data_calendaristica", "lista", "cont_bancar"; any other text is text.
TipColoana tipColoanaFromString(const QString &text);

// How a column is edited: a drop-down over its value list, a date picker
// (type text exactly "Data_calendaristica"), or a typed text cell.
enum class EditorColoana { text, lista, data };

struct Coloana {
    int numar = 0;   // i of "D" + i
    QString header;  // "D" + i
    int listaId = 0; // "G" + i; above 0 names a value list
    QString tipText = QStringLiteral("Text");

    // "D" + the column number: where a row keeps this column's value.
    QString cheie() const { return QStringLiteral("D") + QString::number(numar); }
    TipColoana tip() const { return tipColoanaFromString(tipText); }
    bool esteLista() const { return listaId > 0; }
    EditorColoana editor() const;
    // Width on screen: 160 for a list column, 140 for any other.
    int latime() const { return esteLista() ? 160 : 140; }
};

// The columns of a structure (`lucrare_structura`'s data), in increasing
// column number: headers that are empty or exactly "." are left out; a list
// id that does not parse is 0; a missing type is "Text".
QList<Coloana> coloaneDinStructura(const QJsonObject &structura);

// A row as the server sent it, its keys "d" + digits renamed "D" + the same
// digits (the later of two spellings wins); every other key kept.
QJsonObject normalizeazaRand(const QJsonObject &rand);

// --- checks ------------------------------------------------------------------------

// The checks of typed cells: nothing for a valid text (empty text is always
// valid), else the message shown to the user.
namespace validator {
std::optional<QString> numeric(const QString &text);
std::optional<QString> cnp(const QString &text);
std::optional<QString> iban(const QString &text);
} // namespace validator

// The check of a column's mapped type while typing (numeric, CNP, bank
// account); nothing for the other types.
std::optional<QString> valideazaTip(TipColoana tip, const QString &text);
// The check of save-all, chosen by the type text in lower case ("cnp",
// "cont_bancar", "numeric"); nothing for the other texts and list columns.
std::optional<QString> valideazaColoana(const Coloana &coloana, const QString &text);

// --- the rows being edited ---------------------------------------------------------

// The texts of a work's rows, one list per row and one text per column. Rows
// given as texts are kept as they are; rows given as records (a loaded work)
// are turned into texts only when one of their texts is first read, so
// opening a large work converts only the rows painted. A row read once keeps
// its texts. Copies are cheap (shared until changed), and a copy read on
// another thread fills its own rows, never the original's.
class TexteRanduri {
public:
    TexteRanduri() = default;
    TexteRanduri(std::initializer_list<QStringList> rows);
    TexteRanduri(const QList<QStringList> &rows); // NOLINT(google-explicit-constructor): a list of texts is one
    // Rows whose texts are the records' values under coloane, read when
    // first asked for.
    TexteRanduri(const QList<Coloana> &coloane, const QList<QJsonObject> &inregistrari);

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The texts of row (made from its record the first time).
    const QStringList &at(qsizetype row) const;
    const QStringList &first() const { return at(0); }
    const QStringList &last() const { return at(size() - 1); }
    QStringList &operator[](qsizetype row);
    void append(QStringList row);
    TexteRanduri &operator<<(QStringList row)
    {
        append(std::move(row));
        return *this;
    }
    void removeAt(qsizetype row) { m_rows.removeAt(row); }
    void reserve(qsizetype rows) { m_rows.reserve(rows); }
    // How many rows hold their texts already.
    qsizetype rowsRead() const;
    // Every row's texts.
    QList<QStringList> toList() const;

private:
    struct Rand {
        QStringList texte;
        // The record a row not read yet is made from.
        QJsonObject inregistrare;
        bool citit = true;
    };
    // Filled as rows are read, even through const access.
    mutable QList<Rand> m_rows;
    // The keys of the columns ("D" + number), for the rows not read yet,
    // and each key's column (empty when two columns share a key).
    QStringList m_chei;
    QHash<QString, qsizetype> m_locuri;
};

// The work's rows at one moment: each row's record as received (keys of no
// column kept) and, per column, the text the school sees and edits. A list
// column's value lives in the record (written only when the user chooses);
// every other column's text replaces the record's value when the rows are
// sent. Copies are cheap (shared until changed).
struct LucrareDate;

struct RanduriLucrare {
    QList<Coloana> coloane;
    QList<QJsonObject> inregistrari;
    TexteRanduri texte; // one per row, one text per column

    // The rows of a work as loaded: its columns and records, each row's
    // texts made when first read (opening a large work converts only what
    // shows).
    static RanduriLucrare dinLucrare(LucrareDate date);

    int count() const { return int(inregistrari.size()); }
    // Appends an empty row: every column's key with an empty text.
    void adaugaRandGol();
    // Removes a row, its record and its texts (nothing for a row outside).
    void stergeRand(int row);
    // Sets a column's value in a row's record (the value a list column
    // sends).
    void seteazaValoare(int row, const Coloana &coloana, const QString &text);
    // The row as it is sent: the record with every column that is not a
    // list column set to its text.
    QJsonObject randDeTrimis(int row) const;
    QJsonArray randuriDeTrimis() const;
};

// The texts of a record, one per column: the value's text form (empty when
// missing or null).
QStringList texteDinInregistrare(const QList<Coloana> &coloane, const QJsonObject &inregistrare);

// The check of save-all over every row in order, then every column in
// order: one line "Rândul <n>, "<header>": <problem>" per failing cell.
// Reads the rows' texts of its own copy (it may run on a worker thread).
QStringList eroriRanduri(const RanduriLucrare &randuri);

// The body of a save: {"id_lucrare", "id_unitate", "rows": every row}.
QByteArray corpSalvare(int idLucrare, int idUnitate, const RanduriLucrare &randuri);

// Everything a work's page loads: the columns, the value lists by list id
// and the rows (normalised).
struct LucrareDate {
    QList<Coloana> coloane;
    QHash<int, QStringList> liste;
    QList<QJsonObject> randuri;
};

// The day a date cell's text "dd.MM.yyyy" names, by calendar arithmetic
// as the server's pages count it: a day or month past its range rolls over
// ("31.02.2024" is 2 March 2024, "31.13.2024" 31 January 2025). Nothing for
// a text of another shape.
std::optional<QDate> readCellDate(const QString &text);

// The workbook file name of a work: the title (its first 50 characters)
// with every character other than an ASCII letter, digit or "_" made "_",
// then "_", the stamp yyyyMMdd_HHmm and ".xlsx".
QString numeFisierExport(const QString &titlu, const QDateTime &moment);

} // namespace zentrix::lucrari
