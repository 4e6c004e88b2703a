#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace zentrix {

class ApiService;

// The school years of a school account and the selected one.
struct AnScolarState {
    // The years as the server sent them, largest id_an_scolar first.
    QList<QJsonObject> ani;
    int idSelectat = 0;
    int anSelectat = 0;
    bool catalogDeschis = false;
    bool isLoading = false;

    // "2024/2025" for the selected year 2024; "—" when none is selected.
    QString labelSelectat() const;
};

// Loads the school years and holds the selection that the main menu
// changes and the secretariat screens read. Lives for the whole run.
class AnScolarNotifier : public QObject {
    Q_OBJECT
public:
    explicit AnScolarNotifier(ApiService &api, QObject *parent = nullptr);

    const AnScolarState &state() const { return m_state; }

    // Loads the years and selects the current one (an_curent 1), else the
    // newest. A failure keeps what was loaded before.
    QCoro::Task<> load();
    void selectAn(const QJsonObject &an);

Q_SIGNALS:
    void changed();

private:
    void setState(AnScolarState state);

    ApiService &m_api;
    AnScolarState m_state;
};

} // namespace zentrix
