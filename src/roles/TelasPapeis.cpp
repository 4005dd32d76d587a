/*
 * Registers the nine role screens by calling each one's own registration function in turn. It
 * keeps no state and does no work beyond these calls; a new role screen needs its header included
 * and its call added here.
 */
#include "roles/TelasPapeis.h"

#include "roles/U_Entidade2_AssessorPecuario.h"
#include "roles/U_Entidade2_Cooperado.h"
#include "roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "roles/U_Entidade2_Fornecedor.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "roles/U_Entidade2_Pecuarista.h"
#include "roles/U_Entidade2_Representante.h"
#include "roles/U_Entidade2_Terceiro.h"
#include "roles/U_Entidade2_Transportadora.h"

namespace roles {

void RegistraTelasPapeis() {
    RegistraTelaCooperado();
    RegistraTelaAssessorPecuario();
    RegistraTelaPecuarista();
    RegistraTelaFornecedor();
    RegistraTelaFuncionario();
    RegistraTelaRepresentante();
    RegistraTelaTransportadora();
    RegistraTelaEscolhaEmpresaFuncionario();
    RegistraTelaTerceiro();
}

}  // namespace roles
