#pragma once

// The role screens of the entity detail built here, registered with its hub
// when the library loads.
namespace roles {

void RegistraTelasPapeis();

}  // namespace roles
