#include "screens/contracte/adresa_form_screen.h"

#include "services/contracte/adrese_service.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/page_work.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zentrix::contracte {

AdresaFormScreen::AdresaFormScreen(AppContext &context, std::optional<Adresa> adresa, QWidget *parent)
    : RecordFormPage(context,
                     Texts{QStringLiteral("adresaFormScreen"),
                           adresa ? QStringLiteral("Editează adresa") : QStringLiteral("Adresă nouă"),
                           adresa ? QStringLiteral("Salvează modificările") : QStringLiteral("Creează adresa"),
                           QStringLiteral("Adresa nu a fost salvată."), RecordKind::Adresa},
                     adresa.has_value(), parent),
      m_original(adresa.value_or(Adresa{}))
{
    buildForm();
    loadLists(false);
}

AdresaFormScreen::~AdresaFormScreen() = default;

void AdresaFormScreen::buildForm()
{
    QVBoxLayout *col = column();
    addHeading(QStringLiteral("Date generale"));
    m_numar = lineField(QStringLiteral("adresa_numar_adresa"));
    m_data = new DateBox(QStringLiteral("adresa_data_adresa"), QString(), QDate(2020, 1, 1), QDate(2035, 1, 1));
    m_data->setDate(QDate::currentDate());
    m_status = formChoice(QStringLiteral("adresa_status"), {{QStringLiteral("Ciornă"), QStringLiteral("draft")},
                                                           {QStringLiteral("Trimisă"), QStringLiteral("trimisa")},
                                                           {QStringLiteral("Arhivată"), QStringLiteral("arhivata")}});
    QWidget *numar = captioned(QStringLiteral("Nr. adresă *"), m_numar);
    numar->setFixedWidth(150);
    QWidget *status = captioned(QStringLiteral("Status"), m_status);
    status->setFixedWidth(160);
    col->addWidget(row({{numar, 0}, {captioned(QStringLiteral("Data adresă *"), m_data), 1}, {status, 0}}));
    m_subiect = lineField(QStringLiteral("adresa_subiect"));
    col->addWidget(captioned(QStringLiteral("Subiect *"), m_subiect));

    addHeading(QStringLiteral("Destinatar"));
    m_client = new TypeAheadField(QStringLiteral("adresaClient"), QString(), glyphs::kSearch, true);
    bindPicker(
        m_client, [this](const QString &query) { return clientSuggestions(m_clienti, query, false, false); },
        [this](int index) { return m_clienti.value(index).id; }, &m_clientId);
    connect(m_client, &TypeAheadField::picked, this, [this](int index) {
        // The recipient takes the client's name only while it is empty.
        if (index >= 0 && index < m_clienti.size() && m_destinatar->toPlainText().isEmpty())
            m_destinatar->setPlainText(m_clienti.at(index).denumire);
    });
    col->addWidget(captioned(QStringLiteral("Client (opțional — dacă e în listă)"), m_client));
    m_destinatar = textArea(QStringLiteral("adresa_destinatar"), 2);
    m_destinatar->setPlaceholderText(QStringLiteral("Ex: Primăria Bacău, Str. Mărășești nr. 6..."));
    col->addWidget(captioned(QStringLiteral("Destinatar (text liber)"), m_destinatar));

    m_categorie = new TypeAheadField(QStringLiteral("adresaCategorie"), QString(), QStringLiteral("\u25A6"), true);
    bindPicker(
        m_categorie, [this](const QString &query) { return categorieSuggestions(m_categorii, query, false); },
        [this](int index) { return m_categorii.value(index).id; }, &m_categorieId);
    col->addWidget(captioned(QStringLiteral("Categorie (opțional)"), m_categorie));

    m_observatii = textArea(QStringLiteral("adresa_observatii"), 3);
    col->addWidget(captioned(QStringLiteral("Observații"), m_observatii));
    addSaveButton(32);
}

void AdresaFormScreen::applyLists(const FormLists &lists)
{
    m_clienti = lists.clienti.items;
    m_categorii = lists.categorii.items;
    m_clientiFailed = lists.clienti.failed();
    m_categoriiFailed = lists.categorii.failed();
    fill();
}

void AdresaFormScreen::fill()
{
    if (!isEditing())
        return;
    const Adresa &a = m_original;
    m_numar->setText(a.numarAdresa);
    m_subiect->setText(a.subiect);
    m_destinatar->setPlainText(a.destinatar.value_or(QString()));
    m_observatii->setPlainText(a.observatii.value_or(QString()));
    selectFormChoice(m_status, a.status);
    m_data->setDate(readFormDate(a.dataAdresa).value_or(QDate::currentDate()));
    m_clientId = restoreFormChoice<Client>(m_client, m_clienti, m_clientiFailed, a.clientId,
                                           [](const Client &c) { return clientShownText(c); });
    m_categorieId = restoreFormChoice<CategorieContract>(m_categorie, m_categorii, m_categoriiFailed, a.categorieId,
                                                         [](const CategorieContract &c) { return c.toString(); });
}

bool AdresaFormScreen::check()
{
    bool ok = requireText(m_numar);
    return requireText(m_subiect) && ok;
}

Adresa AdresaFormScreen::built() const
{
    // Starting from the letter as loaded keeps what this page does not edit
    // (the signature flag).
    Adresa a = m_original;
    a.clientId = m_clientId;
    a.categorieId = m_categorieId;
    a.numarAdresa = m_numar->text().trimmed();
    a.subiect = m_subiect->text().trimmed();
    a.dataAdresa = formDateWire(m_data->date().value_or(QDate::currentDate()));
    // An empty recipient or remark is sent as an empty text.
    a.destinatar = m_destinatar->toPlainText().trimmed();
    a.status = m_status->currentData().toString();
    a.observatii = m_observatii->toPlainText().trimmed();
    return a;
}

QCoro::Task<Saved> AdresaFormScreen::submit()
{
    auto service = work()->writer<AdreseService>();
    Adresa record = built();
    return isEditing() ? service->updateAdresa(std::move(record), kEroare)
                       : service->addAdresa(std::move(record), kEroare);
}

QString AdresaFormScreen::successText() const
{
    return isEditing() ? QStringLiteral("Adresă actualizată") : QStringLiteral("Adresă creată");
}

} // namespace zentrix::contracte
