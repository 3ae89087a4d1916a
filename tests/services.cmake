sf_test(engine_services_tests DIR engine/services DEPS sf_services)
