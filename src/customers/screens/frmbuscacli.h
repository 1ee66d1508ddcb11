#pragma once

#include "ui/keyboard_dialog.h"
#include "customers/lista_clientes.h"
#include "customers/screens/contexto_clientes.h"

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace kv::customers {

class ClientesModel;

// "Pesquisa no Cadastro de Clientes". The focus stays on the grid: printable
// keys build the search text ("Procurar por"), which first moves to the
// first name beginning with it and otherwise filters by word prefixes (and
// by code, card or CPF/CNPJ when it is a number). "F10 - Filtragem" narrows
// the list further, "F11 - Desfiltrar" undoes that and the search text; the
// caller's filter always holds. "ENTER - Ok", "ESC - Voltar", "INS - Novo", "F2 - Alterar",
// "F3 - Historico", "F7 - Código" / "F8 - Nome" / "F9 - CPF / CNPJ".
class Tfrmbuscacli : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The chosen customer's code, nothing after "ESC - Voltar". The list
    // starts on `codigoSelecionado` (else on code 1), restricted to
    // `filtro` when one is handed. A customer marked `alerta` gets the
    // alert window before the call returns.
    static std::optional<int> escolher(QWidget* parent, ContextoClientes& ctx, int codigoSelecionado,
                                       const std::optional<FiltroClientes>& filtro = std::nullopt);

    // The list is read when the window is made; a failing database is
    // reported and leaves the list empty.
    Tfrmbuscacli(ContextoClientes& ctx, int codigo_cliente_selecionado, std::optional<FiltroClientes> filtro,
                 QWidget* parent = nullptr);
    ~Tfrmbuscacli() override;

    // The customer on the current row once the window closed with Enter.
    std::optional<ClienteLista> escolhido() const;

    // The buttons' actions, also bound to their keys.
    void btnovoClick();
    void btalterarClick();
    void bthistoricoClick();
    void btfiltrarClick();
    void btdesfiltrarClick();
    void btpaginaClick();
    void ordenar(OrdemClientes ordem);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    bool tecla(int key);
    void procurar(const QString& texto);
    void recarregar(int posicionarEm);
    void mostrar_conforme_texto(int posicionarEm);
    void mostrar(std::vector<ClienteLista> clientes, int posicionarEm);
    FiltroClientes filtro_base() const;
    std::optional<ClienteLista> atual() const;
    int codigo_atual() const;
    void posicionar(int linha);
    // Empty when the terminal folder is unknown: the grid then keeps its own.
    QString arquivo_layout() const;

    ContextoClientes& ctx_;
    std::optional<FiltroClientes> filtro_;  // the caller's, always kept
    FiltroClientes filtroCadastro_;         // F10's, until F11
    CamposFiltro camposFiltro_;
    OrdemClientes ordem_ = OrdemClientes::Nome;
    // Every customer the filters let through, in the chosen order; the grid
    // shows these or the ones the search text found.
    std::vector<ClienteLista> base_;
    bool filtradoPorTexto_ = false;
    ClientesModel* modelo_;
    QLineEdit* edtprocura;
    QLabel* lbordem;
    QTableView* dbgridcli;
};

} // namespace kv::customers
