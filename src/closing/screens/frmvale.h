#pragma once
// "Pagamento com VALE COMPRAS": a shop voucher read by its code pays part of
// the sale.

#include "closing/screens/contexto_dados.h"
#include "closing/screens/janela_dados.h"
#include "closing/vale.h"

class QLineEdit;

namespace kv::closing {

class Tfrmvale : public JanelaDados {
    Q_OBJECT
public:
    // True when the voucher's payment line was appended.
    static bool pagar(QWidget* parent, ContextoDados& ctx, sale::EstadoVenda& venda, const QString& forma);

    Tfrmvale(ContextoDados& ctx, sale::EstadoVenda& venda, const QString& forma, QWidget* parent = nullptr);

public slots:
    // "&Ok".
    void accept() override;

private:
    void procurar();
    void mostrar(const std::optional<Vale>& vale);

    ContextoDados& ctx_;
    sale::EstadoVenda& venda_;
    std::optional<Vale> vale_;
    QLineEdit* edtforma;
    QLineEdit* edtvale;
    QLineEdit* edtdocumento;
    QLineEdit* edtcodigo;
    QLineEdit* edtnome;
    QLineEdit* edtdata;
    QLineEdit* edtvalor;
};

} // namespace kv::closing
