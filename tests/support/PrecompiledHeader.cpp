// The one source of the target that precompiles GoogleTest's headers for every test program.
