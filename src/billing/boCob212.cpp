#include "billing/boCob212.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado212 = RegistrarClasseBanco(u"TboBanco212"_s, MetodosDe<TboBanco212>());

}  // namespace

QString TboBanco212::GetNomeBanco() {
    return u" Banco Original S/A"_s;
}

bool TboBanco212::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"212"_s, GetNomeBanco());
}

bool TboBanco212::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"212"_s, GetNomeBanco());
}

}  // namespace billing
