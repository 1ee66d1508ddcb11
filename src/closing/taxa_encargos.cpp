#include "closing/taxa_encargos.h"

#include "core/rounding.h"

namespace kv::closing {

TaxaEncargos::TaxaEncargos(double valor, double taxa) : valor_(valor), taxaInicial_(taxa), taxa_(taxa)
{
    restaura();
}

void TaxaEncargos::restaura()
{
    taxa_ = taxaInicial_;
    encargos_ = core::roundNbr5891(valor_ * taxa_ / 100.0, 2);
    totaliza();
}

void TaxaEncargos::totaliza()
{
    total_ = double(core::toCents(valor_) + core::toCents(encargos_)) / 100.0;
}

void TaxaEncargos::sair_taxa(double taxa)
{
    if (core::toCents(valor_) == 0)
        return restaura();
    taxa_ = taxa;
    encargos_ = core::roundNbr5891(valor_ * taxa_ / 100.0, 2);
    totaliza();
}

void TaxaEncargos::sair_encargos(double encargos)
{
    if (core::toCents(valor_) == 0)
        return restaura();
    encargos_ = core::roundNbr5891(encargos, 2);
    taxa_ = encargos_ / valor_ * 100.0;
    totaliza();
}

void TaxaEncargos::sair_total(double total)
{
    if (core::toCents(valor_) == 0 || core::toCents(total) == 0)
        return restaura();
    sair_encargos(double(core::toCents(total) - core::toCents(valor_)) / 100.0);
}

bool TaxaEncargos::confirmavel() const
{
    return core::toCents(valor_) > 0 && core::toCents(valor_) <= core::toCents(total_);
}

} // namespace kv::closing
