#pragma once
// "Venda finalizada": every document of one recorded sale on a letter key.
// Opened right after a closing, with the payment panel and the automatic
// receipt, and for any past sale without them. The window only routes keys:
// the documents decide what each letter prints. Nothing here changes the
// sale, so a print that fails can be repeated and never records it again.

#include "closing/screens/nfce_da_receita.h"
#include "data/connection.h"
#include "documents/documentos_da_venda.h"
#include "platform/alerts.h"
#include "platform/launcher.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kv::closing {

inline const QString kTenhaPaciencia = QStringLiteral("Tenha paciência. Sua solicitação está sendo processada !");

// The terminal's `path` settings the window follows.
struct ConfiguracaoFimVenda {
    bool imprimirCupomAutomatico = false; // KV_Imprimir_Cupom_Automatico: E once per window
    bool emitirNfceAutomatico = false;    // KV_Emitir_NFCe_Automatico: then N, once per window
    bool fecharTelaDocumentos = false;    // KV_Fechar_Tela_Documentos: close after a document
    bool nfcePreview = false;             // nfce_preview
    bool nfceSegundaVia = false;          // nfce_segunda_via: offer a second DANFCE
    QString programaNfe;                  // KV_Programa_NFe: the NF-e program of D
    QString pastaTerminal;                // where D leaves nfe_cupom.ini
};
ConfiguracaoFimVenda le_configuracao_fim_venda(data::Connection& local);

// The payment panel, filled by the closing that just ran.
struct PagamentoDaVenda {
    double total = 0;
    double pagamentos = 0;
    double troco = 0;
};

struct ContextoFimVenda {
    platform::Alerts& alerts;
    documents::DocumentosDaVenda& documentos;
    ConfiguracaoFimVenda configuracao;
    // None: the NFC-e keys say they are not available.
    NfceDaReceita* nfce = nullptr;
    // Asks for an access code as the operator's session does; none: refused.
    std::function<bool(int acesso)> pede_senha{};
    platform::Launcher* launcher = nullptr;
    // "Identificação do consumidor", for a document issued to a registered
    // customer whose sale holds no CPF or CNPJ.
    std::function<QString()> identificar_consumidor{};
    // "X - Enviar email da venda"; none: the key says it is not available.
    std::function<void(QWidget* parent, qint64 venda)> email_venda{};
};

class Tfrmfimvenda : public QDialog {
    Q_OBJECT
public:
    // `pagamento` given: opened by the closing (`operando_venda`).
    Tfrmfimvenda(ContextoFimVenda contexto, qint64 numero_cupom, std::optional<PagamentoDaVenda> pagamento,
                 QWidget* parent = nullptr);

    // After a closing that recorded sale `numero`.
    static void apos_fechamento(QWidget* parent, ContextoFimVenda contexto, qint64 numero,
                                const PagamentoDaVenda& pagamento);
    // Any recorded sale, from the sales browser.
    static void mostrar_venda(QWidget* parent, ContextoFimVenda contexto, qint64 numero);

    // The key of `letra` (either case), as the operator presses it.
    void pressionar(QChar letra);
    bool imprimiu() const { return imprimiu_; }

    // A letter key and its button (defined with their table).
    struct Botao;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montar_tela(const std::optional<PagamentoDaVenda>& pagamento);
    QPushButton* criar_botao(const Botao& botao);
    void executar(const Botao& botao);
    bool disponivel(const Botao& botao) const;
    void executar_acao(const Botao& botao);
    void imprimir(QChar letra);
    void emitir_nfce();
    void emitir_nfce_sem_imprimir();
    void reimprimir_danfce();
    void imprimir_danfce_emitido();
    void email_nfce();
    void resetar_nfce();
    void entregar_nfe();
    void nao_transmitida(const fiscal::TRetorno_NFe_Sefaz& retorno);
    void apos_documento();
    QPushButton* botao(const char* nome) const;

    ContextoFimVenda ctx_;
    qint64 numero_cupom_;
    bool operando_venda_;
    bool imprimiu_ = false;
    bool ocupado_ = false;
    bool emailNfce_ = false;  // U: the sale has a stored, authorised XML
    QHash<QChar, const Botao*> teclas_;
    QLabel* lbtitulo;
    QPushButton* btfim;
};

} // namespace kv::closing
