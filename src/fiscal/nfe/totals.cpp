#include "fiscal/nfe/totals.h"

#include "core/rounding.h"

namespace kv::fiscal {
namespace {

// Sums in whole cents so that a long document does not drift.
class Cents {
public:
    void add(double value) { m_cents += core::to_cents(value); }
    void add(const std::optional<double>& value)
    {
        if (value)
            add(*value);
    }
    double value() const { return static_cast<double>(m_cents) / 100.0; }

private:
    qint64 m_cents = 0;
};

bool carries_own_icms(const Icms& icms)
{
    return icms.modBC.has_value() || icms.CST == QLatin1String("00") || icms.CST == QLatin1String("20");
}

}  // namespace

double valor_ibs(const GrupoIbsCbs& grupo)
{
    Cents vIBS;
    vIBS.add(grupo.ibsUF.valor);
    vIBS.add(grupo.ibsMun.valor);
    return vIBS.value();
}

Total sum_totals(const std::vector<Det>& items)
{
    Cents vBC, vICMS, vICMSDeson, vFCP, vProd, vFrete, vSeg, vDesc, vPIS, vCOFINS, vOutro, vTotTrib;
    Cents vIS, vBCIBSCBS, ufDif, ufDev, uf, munDif, munDev, mun, cbsDif, cbsDev, cbs;
    bool anyTotTrib = false, anyIS = false, anyIbsCbs = false;
    for (const Det& det : items) {
        const Prod& p = det.prod;
        const Imposto& t = det.imposto;
        if (p.indTot == 1)
            vProd.add(p.vProd);
        vFrete.add(p.vFrete);
        vSeg.add(p.vSeg);
        vDesc.add(p.vDesc);
        vOutro.add(p.vOutro);
        if (carries_own_icms(t.icms)) {
            vBC.add(t.icms.vBC);
            vICMS.add(t.icms.vICMS);
        }
        vICMSDeson.add(t.icms.vICMSDeson);
        vFCP.add(t.icms.vFCP);
        vPIS.add(t.pis.valor);
        vCOFINS.add(t.cofins.valor);
        if (t.vTotTrib) {
            anyTotTrib = true;
            vTotTrib.add(*t.vTotTrib);
        }
        if (t.is) {
            anyIS = true;
            vIS.add(t.is->vIS);
        }
        if (t.ibscbs)
            anyIbsCbs = true;
        if (t.ibscbs && t.ibscbs->gIBSCBS) {
            const GrupoIbsCbs& g = *t.ibscbs->gIBSCBS;
            vBCIBSCBS.add(g.vBC);
            ufDif.add(g.ibsUF.vDif);
            ufDev.add(g.ibsUF.vDevTrib);
            uf.add(g.ibsUF.valor);
            munDif.add(g.ibsMun.vDif);
            munDev.add(g.ibsMun.vDevTrib);
            mun.add(g.ibsMun.valor);
            cbsDif.add(g.cbs.vDif);
            cbsDev.add(g.cbs.vDevTrib);
            cbs.add(g.cbs.valor);
        }
    }
    Total total;
    IcmsTot& i = total.icmsTot;
    i.vBC = vBC.value();
    i.vICMS = vICMS.value();
    i.vICMSDeson = vICMSDeson.value();
    i.vFCP = vFCP.value();
    i.vProd = vProd.value();
    i.vFrete = vFrete.value();
    i.vSeg = vSeg.value();
    i.vDesc = vDesc.value();
    i.vPIS = vPIS.value();
    i.vCOFINS = vCOFINS.value();
    i.vOutro = vOutro.value();
    Cents vNF;
    for (double part : {i.vProd, i.vFrete, i.vSeg, i.vOutro})
        vNF.add(part);
    vNF.add(-i.vDesc);
    i.vNF = vNF.value();
    if (anyTotTrib)
        i.vTotTrib = vTotTrib.value();
    Cents grand;
    grand.add(i.vNF);
    if (anyIS) {
        total.vIS = vIS.value();
        grand.add(*total.vIS);
    }
    if (anyIbsCbs) {
        IbsCbsTot r;
        r.vBCIBSCBS = vBCIBSCBS.value();
        r.ibsUF = {ufDif.value(), ufDev.value(), uf.value()};
        r.ibsMun = {munDif.value(), munDev.value(), mun.value()};
        Cents vIBS;
        vIBS.add(r.ibsUF.valor);
        vIBS.add(r.ibsMun.valor);
        r.vIBS = vIBS.value();
        r.cbs = {cbsDif.value(), cbsDev.value(), cbs.value()};
        grand.add(r.vIBS);
        grand.add(r.cbs.valor);
        total.ibsCbsTot = r;
    }
    if (anyIS || anyIbsCbs)
        total.vNFTot = grand.value();
    return total;
}

}  // namespace kv::fiscal
