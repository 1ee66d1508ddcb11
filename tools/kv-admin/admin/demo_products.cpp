#include "tools/kv-admin/admin/demo_products.h"

#include "core/check_digits.h"
#include "core/rounding.h"
#include "core/text.h"
#include "core/zero_fill.h"

namespace kv::admin {

namespace {

struct Variant {
    const char* size;
    double price;
};

// One kind of goods, offered in several sizes by several makers.
struct Family {
    const char* linha;
    const char* ncm;
    const char* un;
    const char* name;
    std::vector<Variant> variants;
    std::vector<const char*> makers;
};

const std::vector<Family>& families()
{
    static const std::vector<Family> list = {
        {"MERCEARIA", "10063021", "PC", "ARROZ BRANCO TIPO 1", {{"1KG", 6.49}, {"5KG", 29.90}}, {"SUL DOURADO", "PAMPA", "CAMPEIRO"}},
        {"MERCEARIA", "10063011", "PC", "ARROZ PARBOILIZADO", {{"1KG", 6.79}, {"5KG", 31.50}}, {"SUL DOURADO", "PAMPA"}},
        {"MERCEARIA", "07133319", "PC", "FEIJÃO PRETO TIPO 1", {{"1KG", 8.99}}, {"SERRA VERDE", "CAMPEIRO", "BOA SAFRA"}},
        {"MERCEARIA", "07133399", "PC", "FEIJÃO CARIOCA", {{"1KG", 9.49}}, {"SERRA VERDE", "BOA SAFRA"}},
        {"MERCEARIA", "17019900", "PC", "AÇÚCAR REFINADO", {{"1KG", 4.99}, {"5KG", 23.90}}, {"DOCE VALE", "PAMPA"}},
        {"MERCEARIA", "17011400", "PC", "AÇÚCAR MASCAVO", {{"500G", 7.80}}, {"DOCE VALE"}},
        {"MERCEARIA", "09012100", "PC", "CAFÉ TORRADO E MOÍDO", {{"250G", 11.90}, {"500G", 21.90}}, {"GRÃO NOBRE", "SERRA VERDE", "TROPEIRO"}},
        {"MERCEARIA", "15079011", "UN", "ÓLEO DE SOJA", {{"900ML", 7.49}}, {"PAMPA", "BOA SAFRA"}},
        {"MERCEARIA", "15091000", "UN", "AZEITE DE OLIVA EXTRA VIRGEM", {{"500ML", 34.90}}, {"MONTE AZUL", "OLIVAS DO SUL"}},
        {"MERCEARIA", "19021900", "PC", "MACARRÃO ESPAGUETE", {{"500G", 4.59}}, {"NONNA ROSA", "CAMPEIRO", "PAMPA"}},
        {"MERCEARIA", "19021900", "PC", "MACARRÃO PARAFUSO", {{"500G", 4.59}}, {"NONNA ROSA", "CAMPEIRO"}},
        {"MERCEARIA", "11010010", "PC", "FARINHA DE TRIGO TIPO 1", {{"1KG", 5.29}, {"5KG", 22.90}}, {"MOINHO GAÚCHO", "NONNA ROSA"}},
        {"MERCEARIA", "11022000", "PC", "FARINHA DE MILHO", {{"1KG", 5.99}}, {"MOINHO GAÚCHO"}},
        {"MERCEARIA", "25010020", "PC", "SAL REFINADO IODADO", {{"1KG", 2.79}}, {"MAR BRANCO", "PAMPA"}},
        {"MERCEARIA", "04012010", "UN", "LEITE UHT INTEGRAL", {{"1L", 5.49}}, {"LÁCTEOS DA SERRA", "VACA MALHADA", "CAMPEIRO"}},
        {"MERCEARIA", "04012010", "UN", "LEITE UHT DESNATADO", {{"1L", 5.69}}, {"LÁCTEOS DA SERRA", "VACA MALHADA"}},
        {"MERCEARIA", "09030010", "PC", "ERVA-MATE PARA CHIMARRÃO", {{"500G", 12.90}, {"1KG", 23.50}}, {"TROPEIRO", "ERVAL VELHO", "PAMPA"}},
        {"MERCEARIA", "20029090", "UN", "EXTRATO DE TOMATE", {{"190G", 3.49}, {"340G", 5.99}}, {"NONNA ROSA", "HORTA FELIZ"}},
        {"MERCEARIA", "20055100", "UN", "FEIJÃO COZIDO EM LATA", {{"400G", 6.90}}, {"HORTA FELIZ"}},
        {"MERCEARIA", "16041310", "UN", "SARDINHA EM ÓLEO", {{"125G", 6.49}}, {"MAR BRANCO", "COSTA SUL"}},
        {"MERCEARIA", "16041410", "UN", "ATUM RALADO EM ÓLEO", {{"170G", 9.90}}, {"MAR BRANCO", "COSTA SUL"}},
        {"MERCEARIA", "19053100", "PC", "BOLACHA MARIA", {{"400G", 6.29}}, {"NONNA ROSA", "DOCE VALE"}},
        {"MERCEARIA", "19053100", "PC", "BOLACHA RECHEADA CHOCOLATE", {{"140G", 3.29}}, {"DOCE VALE", "ALEGRIA"}},
        {"MERCEARIA", "19059090", "PC", "PÃO DE FORMA TRADICIONAL", {{"500G", 8.90}}, {"PADARIA SÃO JOSÉ", "NONNA ROSA"}},
        {"MERCEARIA", "18069000", "UN", "ACHOCOLATADO EM PÓ", {{"400G", 8.49}}, {"ALEGRIA", "VACA MALHADA"}},
        {"MERCEARIA", "21039021", "UN", "MAIONESE", {{"500G", 9.79}}, {"HORTA FELIZ", "MONTE AZUL"}},
        {"MERCEARIA", "21032010", "UN", "KETCHUP", {{"400G", 8.29}}, {"HORTA FELIZ"}},
        {"MERCEARIA", "22090000", "UN", "VINAGRE DE ÁLCOOL", {{"750ML", 3.29}}, {"MONTE AZUL", "PAMPA"}},
        {"MERCEARIA", "04051000", "UN", "MANTEIGA COM SAL", {{"200G", 12.90}}, {"LÁCTEOS DA SERRA", "VACA MALHADA"}},
        {"MERCEARIA", "04070011", "DZ", "OVOS BRANCOS GRANDES", {{"DUZIA", 11.90}}, {"GRANJA BOA VISTA"}},
        {"BEBIDAS", "22021000", "UN", "REFRIGERANTE COLA", {{"350ML", 4.49}, {"2L", 10.90}}, {"GUARÁ DO SUL", "BORBULHA"}},
        {"BEBIDAS", "22021000", "UN", "REFRIGERANTE GUARANÁ", {{"350ML", 4.29}, {"2L", 9.90}}, {"GUARÁ DO SUL", "BORBULHA"}},
        {"BEBIDAS", "22011000", "UN", "ÁGUA MINERAL SEM GÁS", {{"500ML", 2.49}, {"1,5L", 4.49}}, {"FONTE CLARA", "SERRA VERDE"}},
        {"BEBIDAS", "22030000", "UN", "CERVEJA PILSEN LATA", {{"350ML", 4.99}}, {"CERVEJARIA DO VALE", "BORBULHA"}},
        {"BEBIDAS", "22042100", "UN", "VINHO TINTO SECO", {{"750ML", 39.90}}, {"VINÍCOLA SERRA GAÚCHA", "VALE DOS VINHEDOS"}},
        {"BEBIDAS", "20098990", "UN", "SUCO DE UVA INTEGRAL", {{"1L", 16.90}}, {"VINÍCOLA SERRA GAÚCHA", "VALE DOS VINHEDOS"}},
        {"LIMPEZA", "34022000", "UN", "DETERGENTE LÍQUIDO NEUTRO", {{"500ML", 2.99}}, {"BRILHO", "LAR LIMPO"}},
        {"LIMPEZA", "34011190", "UN", "SABÃO EM BARRA", {{"5X200G", 10.90}}, {"BRILHO", "LAR LIMPO"}},
        {"LIMPEZA", "34022000", "UN", "SABÃO EM PÓ", {{"1KG", 15.90}}, {"BRILHO", "LAR LIMPO"}},
        {"LIMPEZA", "28289011", "UN", "ÁGUA SANITÁRIA", {{"1L", 4.49}, {"2L", 7.90}}, {"LAR LIMPO"}},
        {"LIMPEZA", "38089419", "UN", "DESINFETANTE LAVANDA", {{"2L", 9.90}}, {"BRILHO", "LAR LIMPO"}},
        {"LIMPEZA", "68053090", "UN", "ESPONJA DUPLA FACE", {{"3UN", 5.49}}, {"BRILHO"}},
        {"HIGIENE", "48181000", "PC", "PAPEL HIGIÊNICO FOLHA DUPLA", {{"4 ROLOS", 8.90}, {"12 ROLOS", 24.90}}, {"MACIEZ", "NUVEM"}},
        {"HIGIENE", "34011190", "UN", "SABONETE", {{"90G", 2.49}}, {"MACIEZ", "FLOR DO CAMPO"}},
        {"HIGIENE", "33061000", "UN", "CREME DENTAL", {{"90G", 4.99}}, {"SORRISO", "FLOR DO CAMPO"}},
        {"HIGIENE", "33051000", "UN", "XAMPU", {{"350ML", 14.90}}, {"FLOR DO CAMPO", "NUVEM"}},
        {"FERRAGEM", "73170090", "CX", "PREGO COM CABEÇA", {{"12X12 1KG", 19.90}, {"17X27 1KG", 18.50}, {"18X30 1KG", 18.50}}, {"AÇO FORTE", "METALÚRGICA GAÚCHA"}},
        {"FERRAGEM", "73181500", "CX", "PARAFUSO SEXTAVADO ZINCADO", {{"1/4 X 2 50UN", 27.90}, {"5/16 X 3 25UN", 31.90}}, {"AÇO FORTE", "FIXAR"}},
        {"FERRAGEM", "73181200", "CX", "PARAFUSO PARA MADEIRA", {{"4,0 X 40 100UN", 16.90}, {"5,0 X 50 50UN", 17.90}}, {"FIXAR", "AÇO FORTE"}},
        {"FERRAGEM", "39259090", "PC", "BUCHA DE NYLON", {{"6MM 100UN", 9.90}, {"8MM 100UN", 12.90}}, {"FIXAR"}},
        {"FERRAGEM", "82052000", "UN", "MARTELO UNHA CABO MADEIRA", {{"23MM", 39.90}, {"27MM", 49.90}}, {"FERRAMENTAS PAMPA", "AÇO FORTE"}},
        {"FERRAGEM", "82054000", "UN", "CHAVE DE FENDA", {{"1/8 X 4", 9.90}, {"3/16 X 6", 12.90}, {"1/4 X 8", 15.90}}, {"FERRAMENTAS PAMPA"}},
        {"FERRAGEM", "82054000", "UN", "CHAVE PHILLIPS", {{"1/8 X 4", 9.90}, {"3/16 X 6", 12.90}}, {"FERRAMENTAS PAMPA"}},
        {"FERRAGEM", "82032000", "UN", "ALICATE UNIVERSAL", {{"8 POL", 34.90}}, {"FERRAMENTAS PAMPA", "AÇO FORTE"}},
        {"FERRAGEM", "83011000", "UN", "CADEADO LATONADO", {{"25MM", 19.90}, {"35MM", 27.90}, {"45MM", 39.90}}, {"SEGURO", "METALÚRGICA GAÚCHA"}},
        {"FERRAGEM", "83021000", "PC", "DOBRADIÇA DE FERRO", {{"3 POL", 7.90}, {"3 1/2 POL", 9.40}}, {"METALÚRGICA GAÚCHA"}},
        {"FERRAGEM", "39191000", "UN", "FITA ISOLANTE", {{"19MM X 10M", 5.90}, {"19MM X 20M", 9.90}}, {"ELETRO SUL", "FIXAR"}},
        {"FERRAGEM", "85444900", "RL", "CABO FLEXÍVEL", {{"2,5MM 100M", 259.00}, {"4,0MM 100M", 399.00}}, {"ELETRO SUL"}},
        {"FERRAGEM", "85395000", "UN", "LÂMPADA LED BULBO", {{"9W", 8.90}, {"12W", 11.90}, {"15W", 14.90}}, {"ELETRO SUL", "LUZ DO SUL"}},
        {"FERRAGEM", "85366910", "UN", "TOMADA 2P+T 10A", {{"BRANCA", 12.90}}, {"ELETRO SUL"}},
        {"FERRAGEM", "39172300", "BR", "CANO PVC SOLDÁVEL", {{"25MM 6M", 29.90}, {"32MM 6M", 44.90}}, {"HIDRO SUL", "TUBOFORT"}},
        {"FERRAGEM", "39174090", "UN", "JOELHO PVC 90 GRAUS", {{"25MM", 1.90}, {"32MM", 3.40}}, {"HIDRO SUL", "TUBOFORT"}},
        {"FERRAGEM", "84818019", "UN", "REGISTRO DE GAVETA", {{"3/4", 59.90}}, {"HIDRO SUL"}},
        {"FERRAGEM", "32091010", "GL", "TINTA ACRÍLICA FOSCA BRANCA", {{"3,6L", 89.90}, {"18L", 349.00}}, {"CORES DO SUL", "PINTA BEM"}},
        {"FERRAGEM", "96034090", "UN", "ROLO DE LÃ PARA PINTURA", {{"23CM", 24.90}}, {"PINTA BEM"}},
        {"FERRAGEM", "96034010", "UN", "PINCEL CERDAS GRIS", {{"1 POL", 6.90}, {"2 POL", 9.90}, {"3 POL", 13.90}}, {"PINTA BEM"}},
        {"FERRAGEM", "68053090", "FL", "LIXA PARA MASSA", {{"GRÃO 100", 1.50}, {"GRÃO 150", 1.50}}, {"PINTA BEM"}},
        {"FERRAGEM", "25232910", "SC", "CIMENTO CP II", {{"50KG", 38.90}}, {"CIMENTOS DO SUL"}},
        {"FERRAGEM", "40169990", "UN", "LUVA DE BORRACHA", {{"M", 6.90}, {"G", 6.90}}, {"LAR LIMPO", "SEGURO"}},
    };
    return list;
}

struct Weighed {
    const char* descricao;
    const char* linha;
    const char* ncm;
    double pricePerKg;
};

// Sold by weight: scale labels carry the position in this list as the code.
const std::vector<Weighed>& weighed_goods()
{
    static const std::vector<Weighed> list = {
        {"BANANA CATURRA KG", "HORTIFRUTI", "08039000", 5.99},
        {"TOMATE LONGA VIDA KG", "HORTIFRUTI", "07020000", 8.49},
        {"CEBOLA KG", "HORTIFRUTI", "07031019", 5.49},
        {"BATATA INGLESA KG", "HORTIFRUTI", "07019000", 6.29},
        {"MAÇÃ GALA KG", "HORTIFRUTI", "08081000", 9.90},
        {"LARANJA VALÊNCIA KG", "HORTIFRUTI", "08051000", 4.79},
        {"CENOURA KG", "HORTIFRUTI", "07061000", 5.99},
        {"QUEIJO MUSSARELA FATIADO KG", "FRIOS", "04061010", 49.90},
        {"PRESUNTO COZIDO FATIADO KG", "FRIOS", "16024900", 39.90},
        {"SALAME COLONIAL KG", "FRIOS", "16010000", 59.90},
        {"CARNE MOÍDA DE PRIMEIRA KG", "AÇOUGUE", "02013000", 44.90},
        {"PICANHA BOVINA KG", "AÇOUGUE", "02013000", 89.90},
        {"COSTELA BOVINA KG", "AÇOUGUE", "02022090", 32.90},
        {"LINGUIÇA CALABRESA KG", "AÇOUGUE", "16010000", 29.90},
        {"FRANGO INTEIRO RESFRIADO KG", "AÇOUGUE", "02071200", 13.90},
        {"PÃO FRANCÊS KG", "PADARIA", "19059090", 16.90},
    };
    return list;
}

// Demonstration barcodes: a fixed company prefix, the product's position and
// its check digit.
QString demo_barcode(int position)
{
    return core::with_check_digit(QStringLiteral("7898512") + core::zero_fill(position, 5));
}

} // namespace

std::vector<DemoProduct> demo_products()
{
    std::vector<DemoProduct> products;
    int position = 0;
    for (const Family& family : families()) {
        for (std::size_t m = 0; m < family.makers.size(); ++m) {
            for (const Variant& variant : family.variants) {
                ++position;
                DemoProduct p;
                p.ref = QString::number(10000 + position);
                p.descricao = core::remove_acentos(QString::fromUtf8(family.name) + u' ' + QString::fromUtf8(variant.size));
                p.marca = core::remove_acentos(QString::fromUtf8(family.makers[m]));
                p.un = QString::fromLatin1(family.un);
                p.ncm = QString::fromLatin1(family.ncm);
                p.linha = QString::fromLatin1(family.linha);
                p.barra = demo_barcode(position);
                // Makers further down the list sell a little dearer.
                p.venda = core::round_nbr5891(variant.price * (1.0 + 0.06 * double(m)), 2);
                p.custo = core::round_nbr5891(p.venda * 0.68, 2);
                p.qtde = double(10 + (position * 37) % 140);
                products.push_back(p);
            }
        }
    }
    int scaleCode = 0;
    for (const Weighed& goods : weighed_goods()) {
        ++position;
        ++scaleCode;
        DemoProduct p;
        p.ref = QString::number(10000 + position);
        p.descricao = core::remove_acentos(QString::fromUtf8(goods.descricao));
        p.un = QStringLiteral("KG");
        p.ncm = QString::fromLatin1(goods.ncm);
        p.linha = core::remove_acentos(QString::fromUtf8(goods.linha));
        p.venda = goods.pricePerKg;
        p.custo = core::round_nbr5891(goods.pricePerKg * 0.62, 2);
        p.qtde = double(20 + (position * 13) % 60);
        p.codigo_balanca = scaleCode;
        products.push_back(p);
    }
    return products;
}

} // namespace kv::admin
