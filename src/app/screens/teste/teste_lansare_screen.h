#pragma once

#include "models/teste/teste_models.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix
namespace zentrix::teste {
class ChestionareApiService;
}

namespace zentrix::teste {

class LansareListModel;

// The "Lansare" tab: the teacher's launches, searched and filtered
// (all, active, expired), edited, extended and deleted; a card opens the
// launch's results, "Lansează chestionar" the creation page.
class TesteLansareScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kToate = QStringLiteral("toate");
    static inline const QString kActive = QStringLiteral("active");
    static inline const QString kExpirate = QStringLiteral("expirate");

    explicit TesteLansareScreen(AppContext &context, QWidget *parent = nullptr);
    ~TesteLansareScreen() override;

    void reload();
    const QList<teste::Trimitere> &shown() const;

private:
    void applyFilters();
    void onAction(int row, const QString &action);
    void edit(const teste::Trimitere &t);
    void extend(const teste::Trimitere &t);
    void remove(const teste::Trimitere &t);
    void openPdf(const QString &address);
    void create();
    void done(QCoro::Task<> task, const QString &successText);
    // A form's write went through: successText in green, then a reload.
    void written(const QString &successText);

    AppContext &m_context;
    PageWork *m_work;
    std::shared_ptr<teste::ChestionareApiService> m_service;
    QList<teste::Trimitere> m_toate;
    QString m_filtru = kToate;
    LoadStateView *m_state;
    QLineEdit *m_cautare = nullptr;
    QList<QPushButton *> m_chips;
    QLabel *m_count = nullptr;
    QStackedWidget *m_listPages = nullptr;
    QLabel *m_empty = nullptr;
    CardListView *m_list = nullptr;
    LansareListModel *m_model = nullptr;
};

} // namespace zentrix::teste
