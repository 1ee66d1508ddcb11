#pragma once
// The item entry line of the sale screen: the product code with its suffix
// keys, the Enter chain through description, quantity, price and discount,
// the preview on leaving a field, the description pencil and the serial
// number. What a code means and how a line is stored are the services'.

#include "app/princ/configuracao_tela.h"
#include "app/princ/janelas_da_venda.h"
#include "platform/alerts.h"
#include "sale/estado_venda.h"
#include "sale/entrada_de_item.h"
#include "sale/venda_em_curso.h"

#include <QObject>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace kv::app {

inline const QString kRotuloDescricao = QStringLiteral("Descrição do produto");
inline const QString kRotuloConsultaPreco = QStringLiteral("CONSULTAR PREÇO DE PRODUTO");
inline const QString kRotuloProduto = QStringLiteral("Produto");
inline const QString kRotuloSerie = QStringLiteral("Nº de série");

struct CamposItem {
    QLabel* lbproduto;
    QLineEdit* edtref;
    QLineEdit* edtserie;
    QLabel* lbdescricao;
    QLineEdit* edtdescricao;
    QLineEdit* edtun;
    QLineEdit* edtqtde;
    QLineEdit* edtvalor;
    QLabel* lbdescontop;
    QLineEdit* edtdescontop;
    QLineEdit* edtsubtotal;
    QLabel* lbqtdetotal;
    QLabel* lbestoque;
    QToolButton* btaltdescricao;
    QToolButton* btn_edt_serie;
};

class LinhaDeItem : public QObject {
    Q_OBJECT
public:
    LinhaDeItem(CamposItem campos, sale::VendaEmCurso& venda, sale::EntradaDeItem& entrada,
                const sale::EstadoVenda& estado, JanelasDaVenda& janelas, platform::Alerts& alerts,
                const ConfiguracaoTela& config, QObject* parent = nullptr);

    // A key in the product code field that no command took: suffix keys,
    // the comma typed as a point, keys the field ignores. True when used.
    bool tecla_no_codigo(QKeyEvent* evento);
    // A key in the quantity, price or discount field: digits, comma and
    // editing keys only, a point typed as a comma. True when used.
    bool tecla_numerica(QLineEdit* campo, QKeyEvent* evento);

    void resolver();                  // Enter in the product code
    void avancar(QWidget* campo);     // Enter in any other field
    void vizinho(QWidget* campo, int passo);  // Up (-1) and Down (+1)
    void saindo(QWidget* campo);      // the field loses the focus
    void entrando(QWidget* campo);    // the field gets the focus

    void limpar();                    // a new item; focus to the code
    // Loads a stored line (its rowid) for editing; focus to the quantity.
    void editar(qint64 linha);
    void alterar_descricao();          // the pencil button
    void editar_serie();               // the serial-number button

    bool consulta_preco() const { return consultaPreco_; }
    void set_consulta_preco(bool ligado);

    // The item's fields and the total-quantity label as they stand.
    void mostrar();

signals:
    // A line was stored: the grid and the totals are behind.
    void linha_gravada();
    // A customer card or a title named the sale's customer.
    void cliente_identificado(int codigo);
    // A pre-sale code: `guardar` when the sale on the screen is to be
    // parked under it, otherwise its record is to be loaded.
    void pre_venda_lida(const QString& codigo, bool guardar);

private:
    void tratar(const sale::Resolucao& resolucao);
    void gravar();
    void ler();
    void mostrar_valores();
    void mostrar_serie(bool visivel);
    void confirmar_descricao();
    QList<QLineEdit*> ordem() const;

    CamposItem c_;
    sale::VendaEmCurso& venda_;
    sale::EntradaDeItem& entrada_;
    const sale::EstadoVenda& estado_;
    JanelasDaVenda& janelas_;
    platform::Alerts& alerts_;
    const ConfiguracaoTela& config_;
    bool consultaPreco_ = false;
};

} // namespace kv::app
