#pragma once
// "Gerenciamento de NFCe": the shop's NFC-e of a period, their items, history
// and payments, and every operation that settles them with the tax authority.

#include "fiscal/emissao/filtro_nfce.h"
#include "fiscal/screens/contexto_gerenciador_nfce.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kv::fiscal {

class Tfrmgerenciadornfce : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmgerenciadornfce(ContextoGerenciadorNfce ctx, QWidget* parent = nullptr);
    ~Tfrmgerenciadornfce() override;

    // "&Aplicar"
    void btaplicarClick();
    void btconsultarClick();       // F2
    void btdanfceClick();          // F5
    void btcancelarClick();        // F6
    void btexportarxmlClick();     // F8
    void btexportararquivosClick();  // F9
    void btprocessarpendenciaClick();
    void btprocessarpendenciasClick();
    void btconsultasemprotocoloClick();
    void btconsultartudoClick();
    void btinutilizarClick();
    void btapagarClick();
    void btarquivarClick();
    void btemailClick();
    void btexportarcsvClick();
    void btcontabilidadeClick();

    const VistaNfce& vista() const { return vista_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* criar_filtros();
    QWidget* criar_botoes();
    QPushButton* botao(const QString& texto, const char* nome, void (Tfrmgerenciadornfce::*acao)());
    bool protegido(const std::function<void()>& passo);
    // A beep and the message of an operation that cannot go on.
    void recusar(const QString& texto);
    bool tecla_filtro(QWidget* campo, QKeyEvent* event);
    bool tecla_grade(QKeyEvent* event);
    FiltroNfce filtro();
    void mostrar_detalhes();
    void posicionar(qint64 numero);
    // The row under the cursor, read again from the table.
    std::optional<LinhaNfce> selecionada();
    // The row's stored XML; without one, the operator is told `semXml`.
    std::optional<XmlNfce> xml_selecionado(const std::optional<LinhaNfce>& linha, const QString& semXml);
    std::vector<LinhaNfce> em_vista() const;
    void consultar_em_vista(bool somenteSemProtocolo, const QString& obs);
    void titulo(const QString& texto);
    bool confirmar_cancelamento_com_venda(const LinhaNfce& linha);
    QString salvar_como(const QString& proposto, const QString& filtro);
    void buscar_cliente();

    ContextoGerenciadorNfce ctx_;
    VistaNfce vista_;
    QLineEdit* edtdtinicial;
    QLineEdit* edtdtfinal;
    QLineEdit* edtcliente;
    QLineEdit* edtnome;
    QComboBox* cbsituacao;
    QComboBox* cbordem;
    QList<QWidget*> filtros_;
    QLabel* lbtotal;
    QTableWidget* gridnfce;
    QTableWidget* griditens;
    QTableWidget* gridhistorico;
    QTableWidget* gridformas;
};

}  // namespace kv::fiscal
