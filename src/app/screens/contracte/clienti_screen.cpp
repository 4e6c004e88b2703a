#include "screens/contracte/clienti_screen.h"

#include "core/app_context.h"
#include "core/json.h"
#include "core/providers/auth_provider.h"
#include "screens/contracte/client_card.h"
#include "screens/contracte/record_form_kit.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_service.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/forms/field_action.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/controls/floating_button.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/cards/search_texts.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::contracte {

namespace {

const QString kClientiEdit = QStringLiteral("edit");
const QString kClientiDelete = QStringLiteral("delete");

QString clientiOr(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

QString clientiSubtitle(const Client &c)
{
    QStringList parts;
    const bool pf = c.estePersoanaFizica();
    if (pf && !clientiOr(c.cnp).isEmpty())
        parts << QStringLiteral("CNP ") + *c.cnp;
    if (!pf && !clientiOr(c.cif).isEmpty())
        parts << *c.cif;
    if (pf && !clientiOr(c.functie).isEmpty())
        parts << *c.functie;
    for (const auto &part : {c.localitate, c.judet})
        if (!clientiOr(part).isEmpty())
            parts << *part;
    return parts.join(QStringLiteral(" • "));
}

// The texts a search looks in, made once when the list arrives: name, CIF,
// place, county, email, contact, phone and role lower-cased, the CNP as it
// is.
SearchTexts clientiSearched(const Client &c)
{
    return SearchTexts({c.denumire, clientiOr(c.cif), clientiOr(c.localitate), clientiOr(c.judet), clientiOr(c.email),
                        clientiOr(c.numeContact), clientiOr(c.telefon), clientiOr(c.functie)},
                       {clientiOr(c.cnp)});
}

// "18.0" for 18, "2500.5" for 2500.5.
QString clientiNumber(std::optional<double> value)
{
    if (!value)
        return {};
    QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

// One card per client: a PF / PJ badge, the name and the identifying line.
// It holds every client read; a filter shows some of them, in their order,
// without copying them.
class ClientiListModel : public CardListModel {
public:
    using CardListModel::CardListModel;

    // Replaces every client, showing those at places: in one change, so
    // that the list keeps the keyboard's card.
    void setClients(QList<Client> clients, QList<int> places)
    {
        beginResetModel();
        m_all = std::move(clients);
        m_shown = std::move(places);
        endResetModel();
    }
    const QList<Client> &all() const { return m_all; }
    // Shows the clients at these places of all().
    void show(QList<int> places)
    {
        beginResetModel();
        m_shown = std::move(places);
        endResetModel();
    }
    const Client &item(int row) const { return m_all.at(m_shown.at(row)); }
    // A client whose deletion runs: its card reads busy and offers nothing
    // (CardListView answers no key, click or action on it).
    void setBusy(int id, bool busy)
    {
        if (busy)
            m_busy.insert(id);
        else
            m_busy.remove(id);
        for (int row = 0; row < rowCount(); ++row)
            if (item(row).id == id)
                Q_EMIT dataChanged(index(row), index(row));
    }
    bool isBusy(const Client &c) const { return c.id && m_busy.contains(*c.id); }
    QList<Client> items() const
    {
        QList<Client> shown;
        shown.reserve(m_shown.size());
        for (const int place : m_shown)
            shown << m_all.at(place);
        return shown;
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_shown.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_shown.size())
            return {};
        return itemData(item(index.row()), role);
    }

    bool isOpenable(int) const override { return false; }
    QList<CardAction> actions(int row) const override
    {
        if (row < 0 || row >= rowCount() || isBusy(item(row)))
            return {};
        return ownActions();
    }
    // The buttons a card has when its deletion does not run. The card does
    // not open: Return and Space run its edit, never its deletion.
    static QList<CardAction> ownActions()
    {
        return {{.id = kClientiEdit, .name = QStringLiteral("Editează"), .main = true},
                {kClientiDelete, QStringLiteral("Șterge")}};
    }

private:
    QVariant itemData(const Client &c, int role) const
    {
        switch (role) {
        case Qt::DisplayRole:
            return c.denumire;
        case BadgeRole:
            return clientBadge(c.estePersoanaFizica());
        case SubtitleRole:
            return clientiSubtitle(c);
        case Qt::AccessibleTextRole: {
            QStringList parts{c.denumire,
                              clientKindWords(c.estePersoanaFizica())};
            const QString line = clientiSubtitle(c);
            if (!line.isEmpty())
                parts << line;
            return parts.join(QStringLiteral(", "));
        }
        case BusyRole:
            return isBusy(c);
        // The name says all the card shows (its badge in words, its line):
        // nothing is read twice; a card whose deletion runs says so.
        case Qt::AccessibleDescriptionRole:
            return isBusy(c) ? QStringLiteral("se lucrează") : QString();
        default:
            return {};
        }
    }

    QList<Client> m_all;
    QList<int> m_shown;
    QSet<int> m_busy;
};

// A client's card in the list: while its deletion runs its buttons are
// drawn where they stand, grey.
class ClientiCardDelegate : public ClientCardDelegate {
public:
    using ClientCardDelegate::ClientCardDelegate;

protected:
    int trailingWidth(const QModelIndex &index) const override
    {
        if (!index.data(CardListModel::BusyRole).toBool())
            return ClientCardDelegate::trailingWidth(index);
        return metrics().buttonSize * int(ClientiListModel::ownActions().size());
    }
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override
    {
        if (!index.data(CardListModel::BusyRole).toBool()) {
            ClientCardDelegate::paintTrailing(painter, trailing, option, index);
            return;
        }
        const int size = metrics().buttonSize;
        const int top = trailing.center().y() - size / 2;
        int left = trailing.left();
        for (const QString &glyph : {glyphs::kNotes, glyphs::kDelete}) {
            card::paintGlyph(painter, QRect(left, top, size, size), glyph, AppTheme::textFaint, metrics().iconSize);
            left += size;
        }
    }
};

namespace {

enum class ClientiShow { both, pf, pj };

struct ClientiField {
    QString key;
    QString label;
    ClientiShow show;
};

// The form's text fields, top to bottom.
const QList<ClientiField> &clientiFields()
{
    static const QList<ClientiField> fields{
        {QStringLiteral("cif"), QStringLiteral("CIF/CUI"), ClientiShow::pj},
        {QStringLiteral("reg_com"), QStringLiteral("Reg. comerț"), ClientiShow::pj},
        {QStringLiteral("cnp"), QStringLiteral("CNP (13 cifre)"), ClientiShow::pf},
        {QStringLiteral("data_nastere"), QStringLiteral("Data nașterii"), ClientiShow::pf},
        {QStringLiteral("nationalitate"), QStringLiteral("Naționalitate"), ClientiShow::pf},
        {QStringLiteral("ci_seria"), QStringLiteral("CI seria"), ClientiShow::pf},
        {QStringLiteral("ci_numar"), QStringLiteral("CI număr"), ClientiShow::pf},
        {QStringLiteral("ci_emitent"), QStringLiteral("CI emitent (SPCLEP …)"), ClientiShow::pf},
        {QStringLiteral("ci_data_eliberare"), QStringLiteral("Data eliberării CI"), ClientiShow::pf},
        {QStringLiteral("strada"), QStringLiteral("Stradă, nr., bl., sc., apt."), ClientiShow::pf},
        {QStringLiteral("cod_postal"), QStringLiteral("Cod poștal"), ClientiShow::pf},
        {QStringLiteral("adresa"), QStringLiteral("Adresă"), ClientiShow::pj},
        {QStringLiteral("localitate"), QStringLiteral("Localitate"), ClientiShow::both},
        {QStringLiteral("judet"), QStringLiteral("Județ"), ClientiShow::both},
        {QStringLiteral("tara"), QStringLiteral("Țara"), ClientiShow::both},
        {QStringLiteral("nume_contact"), QStringLiteral("Persoană de contact"), ClientiShow::pj},
        {QStringLiteral("telefon"), QStringLiteral("Telefon"), ClientiShow::both},
        {QStringLiteral("email"), QStringLiteral("Email"), ClientiShow::both},
        {QStringLiteral("functie"), QStringLiteral("Funcție (ex. Profesor matematică)"), ClientiShow::pf},
        {QStringLiteral("cor"), QStringLiteral("Cod COR"), ClientiShow::pf},
        {QStringLiteral("vechime_invatamant_ani"), QStringLiteral("Vechime învățământ (ani)"), ClientiShow::pf},
        {QStringLiteral("ore_saptamana"), QStringLiteral("Ore/săpt"), ClientiShow::pf},
        {QStringLiteral("salariu_brut"), QStringLiteral("Salariu brut (lei)"), ClientiShow::pf},
        {QStringLiteral("banca"), QStringLiteral("Banca"), ClientiShow::both},
        {QStringLiteral("iban"), QStringLiteral("IBAN"), ClientiShow::both},
        {QStringLiteral("cod_client"), QStringLiteral("Cod intern client (opțional)"), ClientiShow::both},
        {QStringLiteral("note"), QStringLiteral("Note"), ClientiShow::both},
    };
    return fields;
}

// The form's lines, top to bottom: a section's title, or the fields shown
// side by side (a field shows for its own person type within its line).
struct ClientiLine {
    ClientiShow show;
    QString section;
    QStringList keys;
};

const QList<ClientiLine> &clientiLines()
{
    using S = ClientiShow;
    static const QList<ClientiLine> lines{
        {S::pj, {}, {"cif", "reg_com"}},
        {S::pf, QStringLiteral("Identitate"), {}},
        {S::pf, {}, {"cnp"}},
        {S::pf, {}, {"data_nastere", "nationalitate"}},
        {S::pf, {}, {"ci_seria", "ci_numar"}},
        {S::pf, {}, {"ci_emitent"}},
        {S::pf, {}, {"ci_data_eliberare"}},
        {S::both, QStringLiteral("Adresă"), {}},
        {S::pf, {}, {"strada"}},
        {S::pj, {}, {"adresa"}},
        {S::both, {}, {"cod_postal", "localitate"}},
        {S::both, {}, {"judet", "tara"}},
        {S::both, QStringLiteral("Contact"), {}},
        {S::pj, {}, {"nume_contact"}},
        {S::both, {}, {"telefon", "email"}},
        {S::pf, QStringLiteral("Date profesionale (opțional)"), {}},
        {S::pf, {}, {"functie"}},
        {S::pf, {}, {"cor", "grad_didactic"}},
        {S::pf, {}, {"vechime_invatamant_ani", "ore_saptamana", "salariu_brut"}},
        {S::both, QStringLiteral("Date bancare"), {}},
        {S::both, {}, {"banca", "iban"}},
        {S::both, {}, {"cod_client"}},
        {S::both, {}, {"note"}},
    };
    return lines;
}

bool clientiIsDate(const QString &key)
{
    return key == QLatin1String("data_nastere") || key == QLatin1String("ci_data_eliberare");
}

std::optional<QString> clientiTextOrNull(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// The add / edit form of a client; its fields follow the person type and
// keep what was typed when the type changes.
class ClientFormDialog : public FormDialog {
public:
    ClientFormDialog(AppContext &context, std::optional<Client> client, QWidget *parent)
        : FormDialog(Options{QStringLiteral("clientFormDialog"),
                             client ? QStringLiteral("Editează client") : QStringLiteral("Client nou"),
                             {},
                             {},
                             client ? QStringLiteral("Salvează") : QStringLiteral("Adaugă"),
                             QStringLiteral("confirmButton"),
                             QStringLiteral("Anulează"),
                             QStringLiteral("cancelButton"),
                             false,
                             580,
                             QStringLiteral("Eroare: "),
                             QStringLiteral("Clientul nu a fost salvat.")},
                     parent),
          m_original(client.value_or(Client{}))
    {
        const Client &c = m_original;
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMinimumHeight(460);
        auto *inner = new QWidget(scroll);
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(0, 0, 8, 0);

        auto *types = new QWidget(inner);
        auto *typeRow = new QHBoxLayout(types);
        typeRow->setContentsMargins(0, 0, 0, 0);
        auto *group = new QButtonGroup(this);
        m_pj = new QPushButton(QStringLiteral("Persoană juridică"), types);
        m_pj->setObjectName(QStringLiteral("clientTipPj"));
        m_pf = new QPushButton(QStringLiteral("Persoană fizică"), types);
        m_pf->setObjectName(QStringLiteral("clientTipPf"));
        m_pj->setIcon(glyphIcon(glyphs::kBusiness, AppTheme::primary, 16));
        m_pf->setIcon(glyphIcon(glyphs::kPerson, AppTheme::primary, 16));
        for (QPushButton *b : {m_pj, m_pf}) {
            b->setCheckable(true);
            setChipLook(b);
            group->addButton(b);
            typeRow->addWidget(b);
        }
        typeRow->addStretch();
        (c.estePersoanaFizica() ? m_pf : m_pj)->setChecked(true);
        column->addWidget(types);

        m_name = new QLineEdit(c.denumire, inner);
        m_name->setObjectName(QStringLiteral("client_denumire"));
        m_nameLabel = new QLabel(inner);
        m_nameLabel->setBuddy(m_name);
        column->addWidget(m_nameLabel);
        column->addWidget(m_name);

        const QHash<QString, QString> texts = c.textFields();
        QHash<QString, ClientiField> fields;
        for (const ClientiField &field : clientiFields())
            fields.insert(field.key, field);
        for (const ClientiLine &line : clientiLines()) {
            if (!line.section.isEmpty()) {
                // A section's title: small grey bold text.
                QLabel *title = plainLabel(line.section, inner, {}, QStringLiteral("clientSection"));
                setTextStyle(title, AppTheme::fontHint, QFont::Bold, AppTheme::textLabel);
                column->addSpacing(4);
                column->addWidget(title);
                m_rows << std::make_pair(static_cast<QWidget *>(title), line.show);
                continue;
            }
            auto *lineWidget = new QWidget(inner);
            auto *cells = new QHBoxLayout(lineWidget);
            cells->setContentsMargins(0, 0, 0, 0);
            cells->setSpacing(10);
            column->addWidget(lineWidget);
            m_rows << std::make_pair(lineWidget, line.show);
            for (const QString &key : line.keys) {
                const bool grade = key == QLatin1String("grad_didactic");
                const ClientiField field = grade ? ClientiField{key, QStringLiteral("Grad didactic"), ClientiShow::pf}
                                                 : fields.value(key);
                auto *cell = new QWidget(lineWidget);
                auto *cellColumn = new QVBoxLayout(cell);
                cellColumn->setContentsMargins(0, 0, 0, 0);
                cellColumn->setSpacing(2);
                auto *label = new QLabel(field.label, cell);
                cellColumn->addWidget(label);
                cells->addWidget(cell, 1);
                if (field.show != line.show)
                    m_rows << std::make_pair(cell, field.show);
                if (grade) {
                    m_grade = new QComboBox(cell);
                    m_grade->setObjectName(QStringLiteral("client_grad_didactic"));
                    m_grade->setAccessibleName(field.label);
                    m_grade->addItem(QStringLiteral("—"));
                    const QList<std::pair<GradDidactic, QString>> grades{
                        {GradDidactic::debutant, QStringLiteral("Debutant")},
                        {GradDidactic::definitiv, QStringLiteral("Definitiv")},
                        {GradDidactic::gradII, QStringLiteral("Gradul II")},
                        {GradDidactic::gradI, QStringLiteral("Gradul I")},
                        {GradDidactic::doctor, QStringLiteral("Doctor")}};
                    for (const auto &[value, text] : grades) {
                        m_grade->addItem(text, int(value));
                        if (c.gradDidactic == value)
                            m_grade->setCurrentIndex(m_grade->count() - 1);
                    }
                    label->setBuddy(m_grade);
                    cellColumn->addWidget(m_grade);
                    continue;
                }
                const auto text = texts.constFind(field.key);
                const std::optional<QString> value =
                    text != texts.cend() ? std::optional<QString>(*text) : std::nullopt;
                if (clientiIsDate(field.key)) {
                    // A date is chosen in a calendar; the field shows its text.
                    auto *picker = new QPushButton(cell);
                    picker->setObjectName(QStringLiteral("client_") + field.key);
                    picker->setAccessibleName(field.label);
                    setVariant(picker, variant::kPicker);
                    label->setBuddy(picker);
                    cellColumn->addWidget(picker);
                    m_pickers.insert(field.key, picker);
                    setDate(field.key, value);
                    const QString dateKey = field.key;
                    const QString caption = field.label;
                    connect(picker, &QPushButton::clicked, this,
                            [this, dateKey, caption] { pickDate(dateKey, caption); });
                    continue;
                }
                auto *edit = new QLineEdit(cell);
                edit->setObjectName(QStringLiteral("client_") + field.key);
                edit->setAccessibleName(field.label);
                label->setBuddy(edit);
                cellColumn->addWidget(edit);
                if (value)
                    edit->setText(*value);
                m_edits.insert(field.key, edit);
            }
        }
        // Starting values the form fills in for a new record.
        if (!c.cnp && c.cnpContact)
            m_edits.value(QStringLiteral("cnp"))->setText(*c.cnpContact);
        if (!c.tara)
            m_edits.value(QStringLiteral("tara"))->setText(QStringLiteral("România"));
        if (!c.nationalitate)
            m_edits.value(QStringLiteral("nationalitate"))->setText(QStringLiteral("Română"));
        if (c.vechimeInvatamantAni)
            m_edits.value(QStringLiteral("vechime_invatamant_ani"))->setText(QString::number(*c.vechimeInvatamantAni));
        m_edits.value(QStringLiteral("ore_saptamana"))->setText(clientiNumber(c.oreSaptamana));
        m_edits.value(QStringLiteral("salariu_brut"))->setText(clientiNumber(c.salariuBrut));

        QLineEdit *cnp = m_edits.value(QStringLiteral("cnp"));
        cnp->setMaxLength(13);
        cnp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,13}")), cnp));
        connect(cnp, &QLineEdit::textChanged, this, [this](const QString &text) { autocompleteCnp(text); });
        m_edits.value(QStringLiteral("ci_seria"))->setMaxLength(5);
        m_edits.value(QStringLiteral("vechime_invatamant_ani"))
            ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));

        column->addStretch();
        scroll->setWidget(inner);
        body()->addWidget(scroll);

        connect(m_pf, &QPushButton::toggled, this, [this] { showType(); });
        showType();

        setCheck([this]() -> QString {
            if (m_name->text().trimmed().isEmpty())
                return QStringLiteral("Denumirea este obligatorie");
            const QString cnpText = m_edits.value(QStringLiteral("cnp"))->text().trimmed();
            if (isPf() && !cnpText.isEmpty() && cnpText.size() != 13)
                return QStringLiteral("CNP-ul trebuie să aibă exact 13 cifre");
            return {};
        });
        const bool editing = m_original.id.has_value();
        setSubmit<Saved>(context, [this, editing](PageWork &work) {
            auto service = work.writer<ContracteService>();
            const Client record = built();
            return editing ? service->updateClient(record) : service->addClient(record);
        });
    }

    bool isPf() const { return m_pf->isChecked(); }

    // The record the form sends.
    Client built() const
    {
        const auto text = [this](const char *key) { return clientiTextOrNull(m_edits.value(QLatin1String(key))->text()); };
        const bool pf = isPf();
        Client c;
        c.id = m_original.id;
        c.tipPersoana = pf ? TipPersoana::pf : TipPersoana::pj;
        c.denumire = m_name->text().trimmed();
        c.codClient = text("cod_client");
        c.localitate = text("localitate");
        c.judet = text("judet");
        c.tara = text("tara");
        c.telefon = text("telefon");
        c.email = text("email");
        c.banca = text("banca");
        c.iban = text("iban");
        c.note = text("note");
        if (!pf) {
            c.cif = m_edits.value(QStringLiteral("cif"))->text().trimmed();
            c.regCom = m_edits.value(QStringLiteral("reg_com"))->text().trimmed();
            c.adresa = text("adresa");
            c.numeContact = text("nume_contact");
            return c;
        }
        c.adresa = m_original.adresa ? clientiTextOrNull(*m_original.adresa) : std::nullopt;
        c.numeContact = c.denumire;
        c.cnp = text("cnp");
        c.cnpContact = c.cnp;
        c.dataNastere = m_dates.value(QStringLiteral("data_nastere"));
        c.ciDataEliberare = m_dates.value(QStringLiteral("ci_data_eliberare"));
        c.nationalitate = text("nationalitate");
        c.ciSeria = text("ci_seria");
        c.ciNumar = text("ci_numar");
        c.ciEmitent = text("ci_emitent");
        c.strada = text("strada");
        c.codPostal = text("cod_postal");
        c.functie = text("functie");
        c.cor = text("cor");
        if (m_grade->currentIndex() > 0)
            c.gradDidactic = GradDidactic(m_grade->currentData().toInt());
        bool ok = false;
        const int years = m_edits.value(QStringLiteral("vechime_invatamant_ani"))->text().trimmed().toInt(&ok);
        if (ok)
            c.vechimeInvatamantAni = years;
        for (const auto &[key, target] : {std::make_pair("ore_saptamana", &c.oreSaptamana),
                                          std::make_pair("salariu_brut", &c.salariuBrut)}) {
            QString number = m_edits.value(QLatin1String(key))->text().trimmed();
            number.replace(QLatin1Char(','), QLatin1Char('.'));
            const double value = number.toDouble(&ok);
            if (ok)
                *target = value;
        }
        return c;
    }

private:
    void showType()
    {
        const bool pf = isPf();
        m_nameLabel->setText(pf ? QStringLiteral("Nume și prenume *") : QStringLiteral("Denumire *"));
        m_name->setAccessibleName(m_nameLabel->text());
        for (const auto &[row, show] : m_rows)
            row->setVisible(show == ClientiShow::both || (show == ClientiShow::pf) == pf);
    }

    // A full CNP fills the birth date (only a real calendar date) and, for
    // the Bacău county code, an empty county.
    void autocompleteCnp(const QString &text)
    {
        static const QRegularExpression digits(QStringLiteral("^\\d{13}$"));
        if (!digits.match(text).hasMatch())
            return;
        int century = 0;
        const QChar first = text.at(0);
        if (first == QLatin1Char('1') || first == QLatin1Char('2'))
            century = 1900;
        else if (first == QLatin1Char('5') || first == QLatin1Char('6'))
            century = 2000;
        else
            return;
        const QDate born(century + text.mid(1, 2).toInt(), text.mid(3, 2).toInt(), text.mid(5, 2).toInt());
        if (born.isValid())
            setDate(QStringLiteral("data_nastere"), born.toString(QStringLiteral("yyyy-MM-dd")));
        QLineEdit *county = m_edits.value(QStringLiteral("judet"));
        if (county->text().trimmed().isEmpty() && text.mid(7, 2) == QLatin1String("04"))
            county->setText(QStringLiteral("Bacău"));
    }

    // A date field's text as stored, or "Alege data" in grey while it has
    // none.
    void setDate(const QString &key, std::optional<QString> date)
    {
        m_dates.insert(key, date);
        if (QPushButton *picker = m_pickers.value(key))
            showFieldDate(picker, date.value_or(QString()), readFormDate(date), QStringLiteral("Alege data"));
    }

    // The program's date picker, from 1900 to 2100, on the field's date (today when it has
    // none, or none that reads as a date); a chosen day is kept as
    // yyyy-MM-dd, cancelling changes nothing.
    void pickDate(const QString &key, const QString &caption)
    {
        const QDate first(1900, 1, 1);
        const QDate last(2100, 1, 1);
        const QDate current = zentrix::json::parseIsoDate(m_dates.value(key).value_or(QString())).value_or(QDate());
        const bool inRange = current.isValid() && current >= first && current <= last;
        zentrix::DatePickerNames names;
        names.dialog = QStringLiteral("clientDatePicker");
        zentrix::pickDate(this, caption, inRange ? current : QDate::currentDate(), first, last,
                          [this, key](const QDate &day) { setDate(key, day.toString(QStringLiteral("yyyy-MM-dd"))); },
                          names);
    }

    Client m_original;
    QPushButton *m_pj;
    QPushButton *m_pf;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QComboBox *m_grade = nullptr;
    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, QPushButton *> m_pickers;
    QHash<QString, std::optional<QString>> m_dates;
    QList<std::pair<QWidget *, ClientiShow>> m_rows;
};

// The result of a synchronisation: a coloured icon beside the title, the
// message and "OK".
void clientiSyncResult(QWidget *parent, const QString &title, const QString &message, const QString &glyph,
                       const QColor &color)
{
    auto *dialog = new FormDialog(FormDialog::Options{QStringLiteral("clientiSyncResult"), title, glyph, color,
                                                      QStringLiteral("OK"), QStringLiteral("confirmButton"),
                                                      QStringLiteral("Închide"), QStringLiteral("cancelButton"), false,
                                                      380, {}},
                                  parent);
    dialog->cancelButton()->hide();
    auto *text = new QLabel(message, dialog);
    text->setObjectName(QStringLiteral("clientiSyncMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    dialog->body()->addWidget(text);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

int clientiChipKey(std::optional<TipPersoana> filter)
{
    return filter ? int(*filter) : -1;
}

} // namespace

ClientiScreen::ClientiScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("clientiList"))), m_model(new ClientiListModel(this)),
      m_search(new QLineEdit(this))
{
    setObjectName(QStringLiteral("clientiScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);

    // The clients whose deletion runs read busy, whenever the list was
    // made; one deleted leaves the list by a reload.
    WritesOnTheirWay &writes = m_context.writes();
    for (const QVariant &record : writes.deleting(QStringLiteral("clienti")))
        m_model->setBusy(record.toInt(), true);
    connect(&writes, &WritesOnTheirWay::deletionStarted, this, [this](const QString &kind, const QVariant &record) {
        if (kind == QStringLiteral("clienti"))
            m_model->setBusy(record.toInt(), true);
    });
    connect(&writes, &WritesOnTheirWay::deletionEnded, this,
            [this](const QString &kind, const QVariant &record, bool deleted) {
                if (kind != QStringLiteral("clienti"))
                    return;
                m_model->setBusy(record.toInt(), false);
                if (deleted && std::any_of(m_model->all().cbegin(), m_model->all().cend(),
                                           [id = record.toInt()](const Client &c) { return c.id == id; }))
                    load();
            });

    m_search->setObjectName(QStringLiteral("clientiSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută client (denumire, CIF, CNP, funcție, localitate, email...)"));
    m_search->setAccessibleName(QStringLiteral("Caută client"));
    m_search->setClearButtonEnabled(true);
    addSearchIcon(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this] { filter(); });
    column->addWidget(m_search);

    auto *chips = new QWidget(this);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 4, 0, 4);
    auto *group = new QButtonGroup(this);
    for (const std::optional<TipPersoana> type : {std::optional<TipPersoana>(), std::optional(TipPersoana::pj),
                                                   std::optional(TipPersoana::pf)}) {
        auto *chip = new QPushButton(chips);
        chip->setObjectName(QStringLiteral("clientiChip_")
                            + (type ? apiText(*type).toLower() : QStringLiteral("toti")));
        chip->setCheckable(true);
        setChipLook(chip);
        group->addButton(chip);
        row->addWidget(chip);
        if (type)
            chip->setIcon(glyphIcon(*type == TipPersoana::pf ? glyphs::kPerson : glyphs::kBusiness, AppTheme::primary, 16));
        m_chips.insert(clientiChipKey(type), chip);
        onChosen(chip, this, [this, type] { setTypeFilter(type); });
    }
    m_chips.value(-1)->setChecked(true);
    row->addStretch();
    // "Add" floats in the page's corner, over the list.
    auto *add = new FloatingButton(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 22), {}, this, 20);
    add->setObjectName(QStringLiteral("clientiAdauga"));
    add->setToolTip(QStringLiteral("Adaugă client"));
    add->setAccessibleName(QStringLiteral("Adaugă client"));
    connect(add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    m_sync = new QPushButton(QStringLiteral("Refresh PF din ZENTRIX3"), chips);
    m_sync->setObjectName(QStringLiteral("clientiRefreshPf"));
    m_sync->setToolTip(QStringLiteral("Aduce cadrele din ZENTRIX3 și le adaugă ca PF dacă lipsesc"));
    setVariant(m_sync, variant::kTeal);
    connect(m_sync, &QPushButton::clicked, this, &ClientiScreen::syncStaff);
    setSyncing(false);
    row->addWidget(m_sync);
    column->addWidget(chips);

    auto *delegate = new ClientiCardDelegate(m_list);
    delegate->setActionLook(kClientiEdit, glyphs::kNotes, AppTheme::primary);
    delegate->setActionLook(kClientiDelete, glyphs::kDelete, AppTheme::errorStrong);
    m_list->setCards(m_model, delegate, true);
    // Room under the last card for the floating button.
    m_list->setEndMargins(8, 84);
    m_list->setAccessibleName(QStringLiteral("Clienți"));
    m_body->setContent(m_list);
    connect(m_body, &LoadStateView::retryRequested, this, &ClientiScreen::load);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kClientiEdit)
            openForm(m_model->item(index.row()));
        else if (action == kClientiDelete)
            confirmDelete(index.row());
    });
    column->addWidget(m_body, 1);
    // A failed reload keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
    updateChips();
    load();
}

ClientiScreen::~ClientiScreen() = default;

void ClientiScreen::load()
{
    m_work->load<QList<Client>>(
        m_body, m_work->service<ContracteService>()->getClienti(),
        [this](QList<Client> clients) {
            m_searched.clear();
            m_searched.reserve(clients.size());
            for (const Client &c : std::as_const(clients))
                m_searched << clientiSearched(c);
            QList<int> places = placesShown(clients);
            m_model->setClients(std::move(clients), std::move(places));
            m_loaded = true;
            updateChips();
            showState();
            return true;
        });
}

QList<Client> ClientiScreen::shown() const
{
    return m_model->items();
}

void ClientiScreen::setTypeFilter(std::optional<TipPersoana> type)
{
    if (QPushButton *chip = m_chips.value(clientiChipKey(type)))
        chip->setChecked(true);
    m_filter = type;
    filter();
}

void ClientiScreen::updateChips()
{
    int pf = 0;
    for (const Client &c : m_model->all())
        pf += c.estePersoanaFizica() ? 1 : 0;
    const int all = int(m_model->all().size());
    m_chips.value(-1)->setText(QStringLiteral("Toți (%1)").arg(all));
    m_chips.value(int(TipPersoana::pj))->setText(QStringLiteral("Pers. juridice (%1)").arg(all - pf));
    m_chips.value(int(TipPersoana::pf))->setText(QStringLiteral("Pers. fizice (%1)").arg(pf));
}

QList<int> ClientiScreen::placesShown(const QList<Client> &all) const
{
    const QString query = SearchTexts::queryOf(m_search->text());
    QList<int> shown;
    shown.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (m_filter && all.at(i).tipPersoana != *m_filter)
            continue;
        if (!m_searched.at(i).matches(query))
            continue;
        shown << int(i);
    }
    return shown;
}

void ClientiScreen::filter()
{
    m_model->show(placesShown(m_model->all()));
    showState();
}

void ClientiScreen::showState()
{
    if (!m_loaded)
        return;
    if (m_model->rowCount() == 0)
        m_body->showEmpty(SearchTexts::queryOf(m_search->text()).isEmpty() && !m_filter
                              ? QStringLiteral("Niciun client")
                              : QStringLiteral("Niciun rezultat"));
    else
        m_body->showContent();
}

void ClientiScreen::setSyncing(bool busy)
{
    m_syncing = busy;
    m_sync->setEnabled(!busy);
    m_sync->setIcon(glyphIcon(busy ? QStringLiteral("\u231B") : glyphs::kRefresh, AppTheme::onPrimary, 18));
}

void ClientiScreen::syncStaff()
{
    if (m_syncing || !m_context.auth().state().isSignedIn())
        return;
    setSyncing(true);
    auto *sheet = new BusyDialog(this);
    auto *text = new QLabel(QStringLiteral("Aduc cadrele din ZENTRIX3..."), sheet);
    text->setObjectName(QStringLiteral("clientiSyncProgress"));
    sheet->layout()->addWidget(text);
    sheet->setAccessibleName(text->text());
    m_work->runBusy<SyncCadreOutcome>(
        m_work->asWrite(syncCadre(m_work->service<ContracteAdminService>(), m_work->writer<ContracteAdminService>())),
        [this](SyncCadreOutcome outcome) {
            setSyncing(false);
            if (!outcome.result) {
                clientiSyncResult(this, QStringLiteral("Niciun cadru găsit"),
                                  QStringLiteral("Nu există cadre cu CNP valid și încadrare în această școală."),
                                  glyphs::kInfo, AppTheme::notice);
                return;
            }
            const SyncCadreResult &r = *outcome.result;
            QString message = QStringLiteral("• Cadre noi adăugate: %1\n• Existau deja: %2\n• Cadre din ZENTRIX3: %3")
                                  .arg(r.inserate)
                                  .arg(r.existau)
                                  .arg(outcome.sent);
            if (r.erori > 0)
                message += QStringLiteral("\n• Erori: %1").arg(r.erori);
            const bool added = r.inserate > 0;
            clientiSyncResult(this, QStringLiteral("Sincronizare completă"), message,
                              added ? glyphs::kCheck : glyphs::kInfo, added ? AppTheme::success : AppTheme::notice);
            load();
        },
        [this](const QString &error) {
            setSyncing(false);
            clientiSyncResult(this, QStringLiteral("Sincronizare eșuată"), error, glyphs::kError, AppTheme::error);
        },
        sheet);
}

QWidget *ClientiScreen::openForm(std::optional<Client> client)
{
    auto *dialog = new ClientFormDialog(m_context, std::move(client), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &ClientiScreen::load);
    dialog->open();
    return dialog;
}

void ClientiScreen::confirmDelete(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const Client client = m_model->item(row);
    if (!client.id || m_model->isBusy(client))
        return;
    auto *confirm = new ConfirmDeleteDialog(
        QStringLiteral("Sigur doriți să ștergeți \"") + client.denumire + QStringLiteral("\"?"), this);
    confirm->titleLabel()->setText(QStringLiteral("Șterge client"));
    confirm->setWindowTitle(QStringLiteral("Șterge client"));
    confirm->cancelButton()->setText(QStringLiteral("Nu"));
    confirm->confirmButton()->setText(QStringLiteral("Da, șterge"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    const int id = *client.id;
    // The card is busy from the question to the server's answer: neither
    // a second deletion nor an edit of what is being deleted starts.
    const std::function<void()> done =
        holdCardBusy(confirm, [model = m_model, id](bool busy) { model->setBusy(id, busy); });
    connect(confirm, &QDialog::accepted, this, [this, id, done] {
        // Kept by the context: a list made anew meanwhile shows the card
        // busy, and reloads once it is deleted.
        m_work->write<Saved>(
            WritesOnTheirWay::deletion(QPointer<WritesOnTheirWay>(&m_context.writes()), QStringLiteral("clienti"), id,
                                       m_work->writer<ContracteService>()->deleteClient(id)),
            QString(), [done](const Saved &) { done(); },
            [done](const QString &) { done(); });
    });
    confirm->open();
}

} // namespace zentrix::contracte
