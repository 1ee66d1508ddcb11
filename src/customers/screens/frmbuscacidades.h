#pragma once

#include "customers/cidades.h"
#include "data/connection.h"
#include "platform/alerts.h"
#include "ui/keyboard_dialog.h"

#include <optional>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace kv::customers {

// "Pesquisa na tabela de cidades". The focus stays on the grid: typed
// characters build the search text, which first moves to the first city
// beginning with it and otherwise lists the cities containing it;
// Backspace removes the last character. "ENTER - Ok", "ESC - Voltar".
class Tfrmbuscacidades : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The chosen city, nothing after "ESC - Voltar". `filtro` keeps the list
    // to the cities of exactly that name.
    static std::optional<Cidade> escolher(QWidget* parent, data::Connection& shared, platform::Alerts& alerts,
                                          const QString& filtro = {});

    Tfrmbuscacidades(data::Connection& shared, platform::Alerts& alerts, QString filtro, QWidget* parent = nullptr);

    std::optional<Cidade> escolhida() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void procurar(const QString& texto);
    void mostrar(std::vector<Cidade> cidades, int linha);

    data::Connection& shared_;
    platform::Alerts& alerts_;
    QString filtro_;
    std::vector<Cidade> todas_;
    std::vector<Cidade> mostradas_;
    QLineEdit* edtprocura;
    QTableWidget* dbgridcidades;
};

} // namespace kv::customers
