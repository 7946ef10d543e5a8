/* Preloaded into the window tests under the sanitizers: dlclose does nothing, so every library stays loaded until
 * the leak check at exit. SDL and Mesa unload the libraries they opened (the GL driver, X extensions) before that
 * check runs; the memory those libraries still held then looks leaked, from frames no suppression can name. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
