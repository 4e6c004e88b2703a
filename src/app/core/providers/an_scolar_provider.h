#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace zentrix {

class ApiService;

// A school year of the school account (`an_scolar`'s data.ani).
struct AnScolarInfo {
    // `id_an_scolar` (0 when missing or not a whole number).
    int idAnScolar = 0;
    // `an`: the calendar year in which the school year begins.
    int an = 0;
    // `an_curent` is 1 (as a number or numeric text).
    bool curent = false;
    // `catalog_deschis` is the number 1.
    bool catalogDeschis = false;
    // `an_scolar` as text, or the id's digits when it is missing or null.
    QString eticheta;

    static AnScolarInfo fromJson(const QJsonObject &json);
};

// The school years of a school account and the selected one.
struct AnScolarState {
    // The years in the server's order sorted by id, largest first.
    QList<AnScolarInfo> ani;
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
    void selectAn(const AnScolarInfo &an);

Q_SIGNALS:
    void changed();

private:
    void setState(AnScolarState state);

    ApiService &m_api;
    AnScolarState m_state;
};

} // namespace zentrix
