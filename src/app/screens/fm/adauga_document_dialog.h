#pragma once

#include "models/fm_elev.h"
#include "models/fm_nivel.h"
#include "services/cached_family.h"
#include "widgets/form_dialog.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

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
class ApiService;
class CardListView;
} // namespace zentrix

namespace zentrix::fm {

class CautareEleviNotifier;
class PickListModel;

// Where the pupil's data come from.
enum class SursaElev { zentrix, bazaProprie, manual };

// What one creation sends: the document of the chosen level, and for a
// lower-secondary pupil without primary classes, optionally the empty
// primary document.
struct CrearePlan {
    SursaElev sursa = SursaElev::zentrix;
    qint64 cnp = 0;
    NivelFM nivel = NivelFM::gim;
    std::optional<int> nrRegistru;
    std::optional<QString> dataRegistru;
    QString adeveMatrico;
    // Own base and CNP only: the master and section a) to send.
    QJsonObject master;
    QJsonArray pag1;
    // The empty primary document (grade book only).
    bool primarGol = false;
    QString numeComplet;
    // Already stored by an earlier attempt: not sent again.
    bool documentCreat = false;
};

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

    static QString nivelLabel(NivelFM nivel);

    // The state the form shows (for the screen tests).
    SursaElev sursa() const { return m_sursa; }
    std::optional<NivelFM> nivel() const { return m_nivel; }
    std::optional<QDate> dataRegistru() const { return m_dataRegistru; }
    bool potSalva() const;
    bool trebuieAvertizare() const;
    QString mesajIstoricPartial() const;
    QString errorText() const;

    // The creation, run by "Salvează".
    static QCoro::Task<bool> creeaza(QPointer<AdaugaDocumentDialog> self, ApiService &api, CrearePlan plan);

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
    void onCatalogSearch();
    void onBazaText(const QString &text);
    void selectCatalog(int row);
    void selectBaza(int row);
    void refresh();
    qint64 cnpFinal() const;
    CrearePlan plan() const;
    void setError(const QString &text);
    void markCreated(const CrearePlan &plan, bool primar);

    AppContext &m_context;
    SursaElev m_sursa = SursaElev::zentrix;
    std::optional<NivelFM> m_nivel;
    std::optional<QDate> m_dataRegistru;
    QString m_adeveMatrico;
    std::optional<ElevSearchResult> m_elevCatalog;
    std::optional<BazaProprieElev> m_elevBaza;
    QList<ElevSearchResult> m_rezultateCatalog;
    QList<BazaProprieElev> m_rezultateBaza;
    int m_bazaGeneration = 0;
    // The documents stored by an earlier attempt: (cnp, level) -> primary too.
    struct Creat {
        qint64 cnp = 0;
        NivelFM nivel = NivelFM::gim;
        bool primar = false;
    };
    std::optional<Creat> m_creat;

    CautareEleviNotifier *m_cautare = nullptr;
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
