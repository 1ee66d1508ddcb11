#pragma once

#include "customers/ficha_cliente.h"
#include "customers/imagens_cliente.h"
#include "customers/registro_cliente.h"
#include "customers/screens/contexto_cadastro.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace kv::remote {
struct TCadastro_cliente;
}

namespace kv::customers {

// "Cadastro de Cliente / Fornecedor": a person of the register, new or
// existing. Enter moves to the next field; on "Procurar CNPJ / CPF" it
// finds the person by document, or asks the company lookup; on the city it
// takes the city of that name from the municipalities. The contacts and the
// pictures of a person saved at least once are on their own tabs.
class Tfrmcadcli : public QDialog {
    Q_OBJECT
public:
    // A new person; the code it was saved with, if it was.
    static std::optional<int> incluir(QWidget* parent, ContextoCadastro& ctx);
    // An existing person; false when no person has that code.
    static bool alterar(QWidget* parent, ContextoCadastro& ctx, int codigo);

    // `codigo` empty for a new person.
    Tfrmcadcli(ContextoCadastro& ctx, std::optional<int> codigo, QWidget* parent = nullptr);

    bool novo() const { return novo_; }
    // 0 until the person is saved.
    int codigo() const { return codigo_; }
    bool carregado() const { return carregado_; }

    // The buttons' and fields' actions, also bound to their keys.
    void btsalvaClick();
    void btbuscacliClick();
    void edtcnpjExit();
    void edtieExit();
    void edtlimiteExit();
    void btbuscacepClick();
    void btbuscacnpjClick();
    void btbuscacnpjrfbClick();
    void edtcidadeEnter();
    void btcidadesClick();
    void btnovocontatoClick();
    void btalterarcontatoClick();
    void btapagarcontatoClick();
    void btnovaimagemClick();
    void btverimagemClick();
    void btapagarimagemClick();
    void bteditarimagemClick();
    void btexportarimagemClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void carregar(const RegistroCliente& registro);
    RegistroCliente registro() const;
    void preencher_empresa(const remote::TCadastro_cliente& empresa);
    void regras_datas();
    void mostrar_abas();
    void recarregar_contatos();
    void recarregar_imagens();
    bool consultas_disponiveis();
    bool autorizado_a_apagar();
    void alternar(QCheckBox* caixa);
    void recusar(QLineEdit* campo, const QString& mensagem);
    // A beep and the message.
    void avisar(const QString& texto, const QString& linha2 = {});
    // The picture or contact on the grid's current row; a picture missing
    // is told with `sem_imagem`.
    std::optional<ImagemCliente> imagem_atual(const QString& sem_imagem);
    std::optional<ContatoCliente> contato_atual() const;
    void tomar_cidade(const QString& cidade, const QString& uf);

    ContextoCadastro& ctx_;
    bool novo_;
    int codigo_ = 0;
    bool carregado_ = true;

    QTabWidget* pgcontrole;
    QLineEdit* edtprocura;
    QLineEdit* edtcodigo;
    QLineEdit* edtid;
    QLineEdit* edtnome;
    QLineEdit* edtfantasia;
    QLineEdit* edtendereco;
    QLineEdit* edtnumero;
    QLineEdit* edtcomplemento;
    QLineEdit* edtbairro;
    QLineEdit* edtreferencia;
    QLineEdit* edtcep;
    QLineEdit* edtcidade;
    QLineEdit* edtuf;
    QLineEdit* edtcnpj;
    QLineEdit* edtie;
    QLineEdit* edtfone;
    QLineEdit* edtcontato;
    QLineEdit* edtemail;
    QLineEdit* edtemail_nfe;
    QLineEdit* edtemail_financeiro;
    QLineEdit* edtpagina;
    QLineEdit* edtdatacadastro;
    QLineEdit* edtdtnascim;
    QLineEdit* edtpai;
    QLineEdit* edtmae;
    QLineEdit* edtconjuge;
    QLineEdit* edtnaturalidade;
    QLineEdit* edtlimite;
    QLineEdit* edtservico;
    QLineEdit* edtrepresentante;
    QCheckBox* cblimitar;
    QCheckBox* cbbloqueio;
    QCheckBox* cbcliente;
    QCheckBox* cbfornecedor;
    QCheckBox* cbtaxa;
    QCheckBox* cbalerta;
    QPlainTextEdit* edtobs;
    QTableWidget* dbgridcontatos;
    QTableWidget* dbgridimagens;
};

} // namespace kv::customers
