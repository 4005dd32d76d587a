#pragma once

// Who may change a supplier's registry row: the supplier screen and every
// other screen that writes a supplier's bank account or PIX key ask here, so
// that a user kept out of the registry cannot redirect a payee's money from
// elsewhere.
namespace roles {

// The supplier registry's program in talda.permissao_programa: the entity
// registry's, whose detail holds the supplier screen.
inline constexpr int kProgramaCadastroFornecedor = 4370;

// False when the session's user is denied updates on the supplier registry;
// a user without a row there is free, as on every screen.
bool PodeManterFornecedor();

}  // namespace roles
