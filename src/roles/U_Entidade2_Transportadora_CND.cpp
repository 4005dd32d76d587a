/*
 * Builds the detail window for one certificate: each control is bound to the policies tab's dsCND,
 * so the window edits whatever row that source stands on and keeps no copy of its own. The
 * namespace-level pointer follows the newest instance, set in the constructor and cleared in the
 * destructor.
 */
#include "roles/U_Entidade2_Transportadora_CND.h"

#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora_Apolices.h"

namespace roles {

TF_Entidade2_Transportadora_CND* F_Entidade2_Transportadora_CND = nullptr;

TF_Entidade2_Transportadora_CND::TF_Entidade2_Transportadora_CND(QWidget* owner, AbaApolices& aba)
    : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Transportadora_CND"));
    setCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
    F_Entidade2_Transportadora_CND = this;
    plat::DataSource* ds = &aba.dsCND;
    txtCodigo = new plat::DBText(QStringLiteral("txtCodigo"), body());
    txtCodigo->setDataField(ds, QStringLiteral("ID_TRANSPORTADORA_CND"));
    registry::LinhaRotulada(*this, "Código", {txtCodigo});
    edtNome = new plat::DBEdit(QStringLiteral("edtNome"), body());
    edtNome->setDataField(ds, QStringLiteral("NUMERO"));
    registry::LinhaRotulada(*this, "Número", {edtNome});
    edtProtocolo = new plat::DBEdit(QStringLiteral("edtProtocolo"), body());
    edtProtocolo->setDataField(ds, QStringLiteral("PROTOCOLO"));
    registry::LinhaRotulada(*this, "Protocolo", {edtProtocolo});
    edtDataValidade = new plat::DBDateEdit(QStringLiteral("edtDataValidade"), body());
    edtDataValidade->setDataField(ds, QStringLiteral("DATA_VALIDADE"));
    DataDoInicio(edtDataValidade);
    registry::LinhaRotulada(*this, "Data Validade", {edtDataValidade});
    bodyLayout()->addStretch();
    // txtCodigo only displays the key, so the number is the first field that can take typing.
    FirstTabField = edtNome;
    resize(420, 200);
}

// With two windows built one after the other, the pointer names the second; destroying the first
// then leaves it alone.
TF_Entidade2_Transportadora_CND::~TF_Entidade2_Transportadora_CND() {
    if (F_Entidade2_Transportadora_CND == this)
        F_Entidade2_Transportadora_CND = nullptr;
}

}  // namespace roles
