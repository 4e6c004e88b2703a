#pragma once

#include "models/secretariat.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace zentrix {

class AppContext;
class BusyOverlay;
class CardListView;
class LoadStateView;
class PageWork;

class TextCardsModel;

} // namespace zentrix

namespace zentrix::registers {

// The grade books of the selected school year as PDFs the server renders:
// pick a class, see its pupils and whether the server holds a current
// grade-book PDF, have it generated (or regenerated) and open it, or
// download and open the stored copy.
class CataloageScreen : public QWidget {
    Q_OBJECT
public:
    explicit CataloageScreen(AppContext &context, QWidget *parent = nullptr);

    // "2025-03-07 09:05:00" -> "07.03.2025 09:05"; other text unchanged.
    static QString formatDate(const QString &text);
    // "Catalog_" + the class name with every character other than an ASCII
    // letter, digit, "_" or "-" replaced by "_" + ".pdf".
    static QString fileNameFor(const QString &className);

    const QList<ClasaSecretariat> &classes() const { return m_classes; }
    CardListView *classList() const { return m_classList; }
    CardListView *pupilList() const { return m_pupilList; }
    BusyOverlay *busy() const { return m_busy; }
    // Known once a check of the selected class succeeded.
    const std::optional<CatalogPdfState> &pdfState() const { return m_pdf; }
    bool isChecking() const { return m_checking; }

    void selectClass(int row);
    void genereazaPdf();
    void vizualizeazaPdf();

private:
    void loadClasses();
    void checkPdfStatus();
    void generate();
    void savePdf(const QByteArray &bytes, const QString &fileName, bool generated);
    void refreshActions();
    void setBusy(bool busy, const QString &text = {});

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_classView;
    QLabel *m_classHeader;
    CardListView *m_classList;
    TextCardsModel *m_classModel;
    LoadStateView *m_pupilView;
    QLabel *m_pupilHeader;
    CardListView *m_pupilList;
    TextCardsModel *m_pupilModel;
    QWidget *m_info;
    QLabel *m_infoName;
    QLabel *m_infoLine;
    QLabel *m_status;
    QLabel *m_generated;
    QPushButton *m_view;
    QPushButton *m_generate;
    BusyOverlay *m_busy;

    QList<ClasaSecretariat> m_classes;
    std::optional<ClasaSecretariat> m_selected;
    int m_pupilCount = 0;
    bool m_pupilsLoading = false;
    bool m_checking = false;
    std::optional<CatalogPdfState> m_pdf;
};

} // namespace zentrix::registers
