# Writes OUT, a C++ source holding every certificate file of ROOTS_DIR (PEM) as one string each,
# in file-name order.
file(GLOB root_files LIST_DIRECTORIES false "${ROOTS_DIR}/*.crt")
list(SORT root_files)
list(LENGTH root_files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no root certificates in ${ROOTS_DIR}")
endif()
set(body "")
foreach(root_file IN LISTS root_files)
  file(READ "${root_file}" pem)
  string(FIND "${pem}" "-----BEGIN CERTIFICATE-----" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "${root_file} holds no certificate")
  endif()
  get_filename_component(name "${root_file}" NAME)
  string(APPEND body "    // ${name}\n    R\"pem(${pem})pem\",\n")
endforeach()
file(WRITE "${OUT}.tmp"
"// Generated from ${ROOTS_DIR}; do not edit.\n"
"#include \"net/public_roots.h\"\n\n"
"namespace net {\nnamespace {\n\n"
"constexpr std::string_view kRoots[] = {\n${body}};\n\n"
"}  // namespace\n\n"
"std::span<const std::string_view> public_root_certificates() { return kRoots; }\n\n"
"}  // namespace net\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
