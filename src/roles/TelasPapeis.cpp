#include "roles/TelasPapeis.h"

#include "roles/U_Entidade2_AssessorPecuario.h"
#include "roles/U_Entidade2_Cooperado.h"
#include "roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "roles/U_Entidade2_Pecuarista.h"

namespace roles {

void RegistraTelasPapeis() {
    RegistraTelaCooperado();
    RegistraTelaAssessorPecuario();
    RegistraTelaPecuarista();
    RegistraTelaFuncionario();
    RegistraTelaEscolhaEmpresaFuncionario();
}

}  // namespace roles
