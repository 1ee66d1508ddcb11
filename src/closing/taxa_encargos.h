#pragma once
// "Taxa de encargos": the surcharge of a card line as a rate, as money and
// as the total, each computed from whichever the operator typed.

#include <QString>

namespace kv::closing {

inline const QString kValorInvalidoCalculo = QStringLiteral("O valor não é válido para efetuar o cálculo !");

class TaxaEncargos {
public:
    TaxaEncargos(double valor, double taxa);

    double valor() const { return valor_; }
    double taxa() const { return taxa_; }
    double encargos() const { return encargos_; }
    double total() const { return total_; }
    double taxa_inicial() const { return taxaInicial_; }

    void sair_taxa(double taxa);
    void sair_encargos(double encargos);
    void sair_total(double total);
    // "Confirmar": the amount is above 0 and not above the total.
    bool confirmavel() const;

private:
    void restaura();
    void totaliza();

    double valor_;
    double taxaInicial_;
    double taxa_;
    double encargos_ = 0;
    double total_ = 0;
};

} // namespace kv::closing
