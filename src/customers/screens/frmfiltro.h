#pragma once

#include "ui/keyboard_dialog.h"
#include "customers/lista_clientes.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace kv::customers {

// "Filtragem de Cadastros": fields whose text narrows the customer list,
// "F2 - Clientes" / "F3 - Não clientes" / "F5 - Todos" and
// "F6 - Fornecedores" / "F7 - Não fornecedores" / "F8 - Todos";
// "&Limpar" empties them. Enter confirms, Esc gives nothing.
class Tfrmfiltro : public app::KeyboardDialog {
    Q_OBJECT
public:
    explicit Tfrmfiltro(const CamposFiltro& campos, QWidget* parent = nullptr);

    static std::optional<CamposFiltro> filtrar(QWidget* parent, const CamposFiltro& atuais);

    CamposFiltro campos() const;
    void btlimparClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mostrar_escolhas();

    struct Campo {
        QString CamposFiltro::*membro;
        QLineEdit* edit;
    };
    QList<Campo> campos_;
    CamposFiltro::Escolha cliente_;
    CamposFiltro::Escolha fornecedor_;
    QLabel* lbcliente;
    QLabel* lbfornecedor;
};

} // namespace kv::customers
