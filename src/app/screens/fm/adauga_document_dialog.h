#pragma once

#include "models/fm/fm_elev.h"
#include "models/fm/fm_nivel.h"
#include "services/cached_family.h"
#include "services/fm/fm_api_service.h"
#include "services/fm/fm_cautare_elevi.h"
#include "widgets/forms/form_dialog.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zentrix {
class AppContext;
class CardListView;
} // namespace zentrix

namespace zentrix::fm {

class PickListModel;

// "Adaugă document nou": creates a record sheet or study certificate from
// the grade book (processed by FmBruteProcessor), from the own pupil base
// or from a CNP alone, ending in fm_insert_brut. Accepted after a creation.
// A creation that failed half way (the document stored, the empty primary
// one refused) is remembered: the next "Salvează" sends only what is
// missing, so no document is stored twice.
class AdaugaDocumentDialog : public FormDialog {
    Q_OBJECT
public:
    AdaugaDocumentDialog(AppContext &context, NivelFM nivelInitial, QWidget *parent);
    ~AdaugaDocumentDialog() override;


    // The state the form shows (for the screen tests).
    SursaElev sursa() const { return m_sursa; }
    std::optional<NivelFM> nivel() const { return m_nivel; }
    std::optional<QDate> dataRegistru() const { return m_dataRegistru; }
    bool potSalva() const;
    bool trebuieAvertizare() const;
    QString mesajIstoricPartial() const;
    QString errorText() const;

    // The documents stored by an earlier attempt: (cnp, level) -> primary too.
    struct Creat {
        qint64 cnp = 0;
        NivelFM nivel = NivelFM::gim;
        bool primar = false;
    };
    // The creation, run by "Salvează": sends what plan says, noting in creat
    // what the server stored (kept when the dialog closed meanwhile).
    static QCoro::Task<bool> creeaza(std::shared_ptr<FmApiService> api, CrearePlan plan,
                                     std::shared_ptr<std::optional<Creat>> creat);

protected:
    // A refused creation shows in the red line under the form only.
    void showFailure(const QString &text) override;

private:
    QWidget *buildSourceSection();
    QWidget *buildCatalogSection();
    QWidget *buildBazaSection();
    QWidget *buildManualSection();
    QWidget *buildTypeAndLevel();
    QWidget *buildRegistry();
    void setSursa(SursaElev sursa);
    void setNivel(std::optional<NivelFM> nivel);
    void onCatalogText(const QString &text);
    // Forgets the grade-book search (pending or running) and its result.
    void clearCatalogSearch();
    void onBazaText(const QString &text);
    void selectCatalog(int row);
    void selectBaza(int row);
    void refresh();
    qint64 cnpFinal() const;
    CrearePlan plan() const;
    void setError(const QString &text);

    AppContext &m_context;
    SursaElev m_sursa = SursaElev::zentrix;
    std::optional<NivelFM> m_nivel;
    std::optional<QDate> m_dataRegistru;
    QString m_adeveMatrico;
    std::optional<ElevSearchResult> m_elevCatalog;
    std::optional<BazaProprieElev> m_elevBaza;
    QList<ElevSearchResult> m_rezultateCatalog;
    QList<BazaProprieElev> m_rezultateBaza;
    std::shared_ptr<std::optional<Creat>> m_creat = std::make_shared<std::optional<Creat>>();
    // The grade-book search: its state as shown.
    CautareEleviState m_cautare;
    QButtonGroup *m_sourceGroup = nullptr;
    QButtonGroup *m_typeGroup = nullptr;
    QButtonGroup *m_levelGroup = nullptr;
    QLabel *m_sourceHint = nullptr;
    QWidget *m_catalogSection = nullptr;
    QWidget *m_bazaSection = nullptr;
    QWidget *m_manualSection = nullptr;
    QLineEdit *m_catalogSearch = nullptr;
    QLineEdit *m_bazaSearch = nullptr;
    QLineEdit *m_cnpManual = nullptr;
    QLabel *m_catalogState = nullptr;
    QLabel *m_bazaState = nullptr;
    QLabel *m_cnpState = nullptr;
    CardListView *m_catalogList = nullptr;
    CardListView *m_bazaList = nullptr;
    PickListModel *m_catalogModel = nullptr;
    PickListModel *m_bazaModel = nullptr;
    QLabel *m_detectedNote = nullptr;
    QFrame *m_warningBox = nullptr;
    QLabel *m_partialText = nullptr;
    QLabel *m_noPrimaryText = nullptr;
    QCheckBox *m_primarGol = nullptr;
    QLineEdit *m_nrRegistru = nullptr;
    QPushButton *m_dateButton = nullptr;
    QPushButton *m_clearDate = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace zentrix::fm
