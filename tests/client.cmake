if(TARGET sf_client)
  sf_test(client_tests DIR client DEPS sf_client)
endif()
