#pragma once
// "Identificação do consumidor - Nota Gaúcha": the consumer's CPF or CNPJ
// for the NFC-e, typed or taken from the customer registry.

#include "closing/screens/contexto_dados.h"
#include "closing/screens/janela_dados.h"

class QLineEdit;

namespace kv::closing {

class Tfrmcpf : public JanelaDados {
    Q_OBJECT
public:
    // True when a document (or none) was accepted into the sale.
    static bool identificar(QWidget* parent, ContextoDados& ctx, sale::EstadoVenda& venda);

    Tfrmcpf(ContextoDados& ctx, sale::EstadoVenda& venda, QWidget* parent = nullptr);

    void btclientesClick();

public slots:
    void accept() override;

private:
    ContextoDados& ctx_;
    sale::EstadoVenda& venda_;
    QLineEdit* edtcpf;
};

} // namespace kv::closing
