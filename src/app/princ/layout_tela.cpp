#include "app/princ/layout_tela.h"

#include <algorithm>

namespace kv::app {

namespace {

constexpr int kAlturaRotulo = 22;
constexpr int kAlturaCampo = 30;
constexpr int kAlturaTitulo = 70;
constexpr int kTopoGrade = kAlturaTitulo + 16;
constexpr int kAlturaRodape = 86;

} // namespace

LayoutTela calcula_layout(int W, int H, bool usarLogo, bool teleEntrega)
{
    LayoutTela l;
    QHash<QString, QRect>& c = l.controles;
    const auto rotulo = [](int x, int y, int largura) { return QRect(x, y, largura, kAlturaRotulo); };
    const auto campo = [](int x, int y, int largura) { return QRect(x, y, largura, kAlturaCampo); };

    c["pntitulo"] = QRect(0, 0, W - 186, kAlturaTitulo);
    c["lbtitulo"] = QRect(10, 10, W - 220, kAlturaTitulo - 20);

    c["lbproduto"] = rotulo(W - 1004, H - 330, 165);
    c["edtref"] = campo(W - 1004, H - 303, 168);
    c["edtserie"] = c["edtref"];
    c["btbusca"] = campo(W - 832, H - 303, 32);
    c["lbdescricao"] = rotulo(W - 795, H - 330, 400);
    c["edtdescricao"] = campo(W - 795, H - 303, 682);
    c["btaltdescricao"] = campo(W - 109, H - 303, 40);
    c["lbun"] = rotulo(W - 65, H - 330, 50);
    c["edtun"] = campo(W - 65, H - 303, 50);

    c["lbqtde"] = rotulo(W - 1004, H - 264, 90);
    c["edtqtde"] = campo(W - 1004, H - 234, 140);
    c["lbqtdetotal"] = rotulo(c["lbqtde"].right() + 1 + 6, c["lbqtde"].top() + 11, 80);
    c["lbvalor"] = rotulo(W - 857, H - 264, 150);
    c["edtvalor"] = campo(W - 857, H - 234, 150);
    c["lbdescontop"] = rotulo(W - 699, H - 264, 120);
    c["edtdescontop"] = campo(W - 699, H - 234, 120);
    c["lbestoque"] = rotulo(W - 550, H - 264, 140);
    c["lbsubtotal"] = QRect(W - 395, H - 246, 170, kAlturaCampo);
    c["edtsubtotal"] = QRect(W - 215, H - 249, 190, 36);
    c["btn_edt_serie"] = campo(W - 550, H - 234, 40);

    // The sale's totals, between the item line and the footer.
    c["lbbruto"] = rotulo(W - 1004, H - 180, 240);
    c["lbdesconto"] = rotulo(W - 744, H - 180, 240);
    c["lbliquido"] = rotulo(W - 484, H - 180, 240);

    const int esquerdaGrade = usarLogo || !teleEntrega ? 10 : std::max(W - 1004, 296);
    c["dbgridprod"] = QRect(esquerdaGrade, kTopoGrade, W - 28 - esquerdaGrade, std::max(H - 458, 60));
    c["lboperador"] = rotulo(esquerdaGrade, c["dbgridprod"].bottom() + 4, W - 28 - esquerdaGrade);
    // Over the right end of the operator's line, clear of the item fields.
    c["pncontingencia"] = QRect(std::max(W - 28 - 420, esquerdaGrade), c["lboperador"].top() - 2, 420, kAlturaRotulo + 4);
    c["pntele"] = QRect(10, kTopoGrade, std::max(esquerdaGrade - 20, 0), c["dbgridprod"].height());

    c["pnrodape"] = QRect(0, H - kAlturaRodape, W, kAlturaRodape);
    QHash<QString, QRect>& r = l.rodape;
    r["lbcliente"] = rotulo(10, 4, 300);
    r["edtnomecliente"] = campo(10, 28, 420);
    r["btcliente"] = campo(432, 28, 32);
    r["lbvlcr"] = rotulo(474, 4, 150);
    r["edtvlcr"] = campo(474, 28, 100);
    r["btvencimentos"] = campo(576, 28, 32);
    r["btpagarcliente"] = campo(610, 28, 32);
    // On narrow windows "Total R$" keeps clear of the receivables' buttons.
    r["lbtotal"] = QRect(std::max(W - 400, 650), 24, 120, 40);
    r["edtpgto"] = QRect(W - 250, 10, 230, 62);
    return l;
}

} // namespace kv::app
