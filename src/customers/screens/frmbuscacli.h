#pragma once

#include "app/windows/keyboard_dialog.h"
#include "customers/lista_clientes.h"
#include "customers/screens/contexto_clientes.h"

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace kv::customers {

// "Pesquisa no Cadastro de Clientes". The focus stays on the grid: printable
// keys build the search text ("Procurar por"), which first moves to the
// first name beginning with it and otherwise filters by word prefixes.
// "ENTER - Ok", "ESC - Voltar", "INS - Novo", "F2 - Alterar",
// "F3 - Historico", "F7 - Código" / "F8 - Nome" / "F9 - CPF / CNPJ",
// "F10 - Filtragem", "F11 - Desfiltrar".
class Tfrmbuscacli : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The chosen customer's code, nothing after "ESC - Voltar". The list
    // starts on `codigoSelecionado` (else on code 1), restricted to
    // `filtro` when one is handed. A customer marked `alerta` gets the
    // alert window before the call returns.
    static std::optional<int> escolher(QWidget* parent, ContextoClientes& ctx, int codigoSelecionado,
                                       const std::optional<FiltroClientes>& filtro = std::nullopt);

    Tfrmbuscacli(ContextoClientes& ctx, int codigo_cliente_selecionado, std::optional<FiltroClientes> filtro,
                 QWidget* parent = nullptr);
    ~Tfrmbuscacli() override;

    // The customer on the current row once the window closed with Enter.
    std::optional<int> escolhido() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    bool tecla(int key);
    void procurar(const QString& texto);
    void recarregar(int posicionarEm);
    void ordenar(OrdemClientes ordem);
    void filtragem();
    void desfiltrar();
    void novo();
    void alterar();
    void historico();
    void abrirPagina();
    std::optional<ClienteLista> atual() const;
    int codigoAtual() const;
    void posicionar(int linha);
    QString arquivoLayout() const;
    void carregarLayout();
    void gravarLayout() const;

    ContextoClientes& ctx_;
    std::optional<FiltroClientes> filtro_;          // the caller's, always kept
    std::optional<FiltroClientes> filtroCadastro_;  // F10's, until F11
    FiltroClientes filtroTexto_;
    OrdemClientes ordem_ = OrdemClientes::Nome;
    std::vector<ClienteLista> clientes_;
    QLineEdit* edtprocura;
    QLabel* lbordem;
    QTableWidget* dbgridcli;
};

} // namespace kv::customers
