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
    encargos_ = core::round_nbr5891(valor_ * taxa_ / 100.0, 2);
    totaliza();
}

void TaxaEncargos::totaliza()
{
    total_ = double(core::to_cents(valor_) + core::to_cents(encargos_)) / 100.0;
}

void TaxaEncargos::sair_taxa(double taxa)
{
    if (core::to_cents(valor_) == 0)
        return restaura();
    taxa_ = taxa;
    encargos_ = core::round_nbr5891(valor_ * taxa_ / 100.0, 2);
    totaliza();
}

void TaxaEncargos::sair_encargos(double encargos)
{
    if (core::to_cents(valor_) == 0)
        return restaura();
    encargos_ = core::round_nbr5891(encargos, 2);
    taxa_ = encargos_ / valor_ * 100.0;
    totaliza();
}

void TaxaEncargos::sair_total(double total)
{
    if (core::to_cents(valor_) == 0 || core::to_cents(total) == 0)
        return restaura();
    sair_encargos(double(core::to_cents(total) - core::to_cents(valor_)) / 100.0);
}

bool TaxaEncargos::confirmavel() const
{
    return core::to_cents(valor_) > 0 && core::to_cents(valor_) <= core::to_cents(total_);
}

} // namespace kv::closing
