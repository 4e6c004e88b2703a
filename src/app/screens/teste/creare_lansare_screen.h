#pragma once

#include "models/teste/teste_models.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace zentrix {
class AppContext;
class DateTimeButton;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix
namespace zentrix::teste {
class ChestionareApiService;
}

namespace zentrix::teste {


// A new launch: the questionnaire (from the picker), the shown title, the
// teacher's note, the time window, an optional password, randomisation,
// and the classes and pupils it goes to. After a launch the server
// confirmed it closes, then emits launched() with the message that says so
// ("Lansat către 24 elevi"), for the page the user lands on to show.
class CreareLansareScreen : public QWidget {
    Q_OBJECT
public:
    CreareLansareScreen(AppContext &context, std::shared_ptr<teste::ChestionareApiService> service,
                        QWidget *parent = nullptr);
    ~CreareLansareScreen() override;

    void setChestionar(const teste::Chestionar &chestionar);
    void setWindow(const QDateTime &start, const QDateTime &end);

Q_SIGNALS:
    void launched(const QString &message);

private:
    void loadClase();
    void onItemChanged(QStandardItem *item);
    void toggleClasa(int index, bool ticked);
    void selecteazaChestionar();
    void renderChestionar();
    void renderCount();
    void lanseaza();
    void msg(const QString &text, bool error);
    void close();

    AppContext &m_context;
    std::shared_ptr<teste::ChestionareApiService> m_service;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_state;
    QList<teste::ClasaLansare> m_clase;
    QHash<int, QList<teste::ElevLansare>> m_elevi; // by id_clasa
    std::optional<teste::Chestionar> m_chestionar;
    bool m_filling = false;
    bool m_submitting = false;
    int m_pupilLoads = 0;

    QPushButton *m_chestionarBox = nullptr;
    QLineEdit *m_titlu = nullptr;
    QPlainTextEdit *m_nota = nullptr;
    DateTimeButton *m_incepe = nullptr;
    DateTimeButton *m_expira = nullptr;
    QLineEdit *m_parola = nullptr;
    QCheckBox *m_randomizat = nullptr;
    QProgressBar *m_pupilsBusy = nullptr;
    QLabel *m_noClasses = nullptr;
    QTreeView *m_tree = nullptr;
    QStandardItemModel *m_treeModel = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_lanseaza = nullptr;
};

} // namespace zentrix::teste
